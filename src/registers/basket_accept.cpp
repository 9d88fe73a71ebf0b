#include "basket_accept.h"

#include "basket_allotment.h"
#include "bird_register.h"
#include "register_tables.h"
#include "typed_text.h"

namespace registers {

namespace {

AcceptOutcome refused(AcceptResult result, std::string message) { return {result, std::move(message), {}}; }

// The basket number as the row stores it: digits without leading zeros.
std::string inDigits(const std::string& basketNo)
{
    const auto first = basketNo.find_first_not_of('0');
    return first == std::string::npos ? "0" : basketNo.substr(first);
}

void appendBird(store::Table& basket, const AcceptDraft& draft, const std::string& basketNo)
{
    const BasketBird& bird = *draft.bird;
    basket.append();
    basket.setString("RaceName", draft.race);
    basket.setString("MemNo", draft.member.memNo);
    basket.setString("MemberName", draft.member.name);
    basket.setString("RingNo", bird.ringNo);
    basket.setString("Letters", bird.letters);
    basket.setString("Year", bird.year);
    basket.setString("Sex", bird.sex);
    basket.setString("Colour", bird.colour);
    basket.setString("RaceBandNo", draft.rubber);
    basket.setString("BasketNo", basketNo);
    basket.post();
}

}

BasketAcceptance::BasketAcceptance(const std::string& database)
    : m_hens(database, henBasketsTable), m_cocks(database, cockBasketsTable), m_basket(database, basketTable)
{
    m_hens.open();
    m_cocks.open();
    m_basket.open();
}

bool BasketAcceptance::basketTablesEmpty() { return m_hens.isEmpty() || m_cocks.isEmpty(); }

AcceptOutcome BasketAcceptance::accept(const AcceptDraft& draft)
{
    if (basketTablesEmpty())
        return refused(AcceptResult::NoBaskets, noBasketsText);
    if (isBlank(draft.member.memNo))
        return refused(AcceptResult::NoMember, noMemberText);
    if (isBlank(draft.ring))
        return refused(AcceptResult::NoRing, noRingText);
    if (isBlank(draft.rubber))
        return refused(AcceptResult::NoRubber, noRubberText);
    // Only a bird of the member's own, never the nearest ring to what was typed.
    if (!draft.bird || draft.bird->ringNo != draft.ring)
        return refused(AcceptResult::NotMembersBird, notMembersBirdText);
    const BasketBird& bird = *draft.bird;
    const std::optional<BasketSex> sex = basketSex(bird.sex);
    if (!sex)
        return refused(AcceptResult::NoSex, noSexText);

    const BasketKey key{draft.race, draft.member.memNo, bird.ringNo, bird.letters, bird.year};
    if (findBasketRow(m_basket, key))
        return {AcceptResult::Duplicate, duplicateText, key};

    store::Table& own = *sex == BasketSex::Hen ? m_hens : m_cocks;
    const std::string next = nextBasketNo(own).value_or(std::string());
    if (!isWholeNumber(next))
        return refused(AcceptResult::BasketNotNumber, notWholeNumberText(next));

    // Not one job unit: its record costs two disk syncs per bird, twenty times the
    // accept itself when a whole race is basketed. The marks move before the bird
    // is written instead, so a kill between them passes one basket over, and the
    // accept repeated puts the bird into the next; nothing else is left behind.
    markFirstWhenNoneMarked(m_hens);
    markFirstWhenNoneMarked(m_cocks);
    const std::string basketNo = inDigits(allotBasket(own).value_or(next));
    appendBird(m_basket, draft, basketNo);
    const char* kind = *sex == BasketSex::Hen ? "Basket Hen in Basket No " : "Basket Cock in Basket No ";
    return {AcceptResult::Basketed, kind + basketNo, key};
}

AcceptOutcome acceptBird(const std::string& database, const AcceptDraft& draft)
{
    return BasketAcceptance(database).accept(draft);
}

bool basketTablesEmpty(const std::string& database) { return BasketAcceptance(database).basketTablesEmpty(); }

}
