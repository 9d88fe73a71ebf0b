// "Accept Detail" of the basketing window: one bird of the member in use into a
// basket of its sex for the race. Every check comes before the first write, so a
// refused bird leaves every table as it was; an accepted one marks the first
// basket of each empty-marked table, takes the next basket of its sex and gets
// its `BirdBasket` row, in that order: a kill before the row passes a basket
// over, and nothing more.
#pragma once
#include "basket_tables.h"

#include <optional>
#include <string>

namespace registers {

struct AcceptDraft {
    std::string race;                 // `BasketRaceName`
    BasketMember member;              // the member in use
    std::string ring;                 // as typed in "Enter RingNo/BandNo"
    std::string rubber;               // "Race Rubber Band No"
    std::optional<BasketBird> bird;   // none when the member's list is empty
};

enum class AcceptResult {
    Basketed,
    NoBaskets,         // a basket table has no row: the basket numbers come first
    NoMember,          // no member in use: a bird is never basketed without one
    NoRing,
    NoRubber,
    NotMembersBird,    // the typed ring is none of the member's birds
    NoSex,             // the bird's sex is neither "C" nor "H"
    Duplicate,         // the bird is basketed for the race already
    BasketNotNumber,   // the basket it would take has no whole number
};

inline constexpr const char* noBasketsText = "First enter the basket number, please";
inline constexpr const char* noMemberText = "First select the Member/Flyer!";
inline constexpr const char* noRingText = "RingNo/BandNo not Entered!";
inline constexpr const char* noRubberText = "Race Rubber Band No not Entered!";
inline constexpr const char* notMembersBirdText =
    "RingNo/BandNo not registered for this Member/Flyer! Click the bird in the list of the Member's birds";
inline constexpr const char* noSexText = "Bird has no Sex! Go to Bird Registration and enter Sex for bird";
inline constexpr const char* duplicateText = "Bird Duplicted! Not added";

struct AcceptOutcome {
    AcceptResult result = AcceptResult::Basketed;
    // The message to show; for a basketed bird "Basket Hen in Basket No 7".
    std::string message;
    // The bird later nominations and pool entries go to: the new row, or for a
    // duplicate the row the bird already has.
    std::optional<BasketKey> bird;
};

// The accept over the three tables it works on (`HenBasketNumber`,
// `CockBasketNumber`, `BirdBasket`), held open for as long as the object lives;
// other objects' posts to them are seen at the next accept.
class BasketAcceptance {
public:
    explicit BasketAcceptance(const std::string& database);
    AcceptOutcome accept(const AcceptDraft& draft);
    // True when either basket table has no row.
    bool basketTablesEmpty();

private:
    store::Table m_hens, m_cocks, m_basket;
};

// One accept with the tables opened for it.
AcceptOutcome acceptBird(const std::string& database, const AcceptDraft& draft);
bool basketTablesEmpty(const std::string& database);

}
