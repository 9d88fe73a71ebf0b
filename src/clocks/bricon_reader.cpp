#include "bricon_reader.h"

#include "clock_dates.h"
#include "clock_lines.h"
#include "clock_reading.h"

namespace clocks {

namespace {

bool sameNoCase(std::string_view a, std::string_view b) { return upperAscii(a) == upperAscii(b); }

}

ReadResult readBricon(std::string_view bytes, const ReaderContext& context)
{
    ReadCollector c(context);
    for (const ClockLine& line : splitLines(bytes)) {
        const std::string_view t = line.text;
        if (t.empty() || t.front() != '3' || columns(t, 26, 27) == "00")
            continue;
        if (const auto why = unreadableLine(t)) {
            c.passOver(line.number, *why);
            continue;
        }
        // Used as the clock writes it: "05" is not the allocation's "5".
        const std::string raceNo(trimmed(columns(t, 23, 24)));
        if (raceNo.empty()) {
            c.passOver(line.number, unreadableRaceNumber);
            continue;
        }
        const Ring ring = yearFirst(splitRing(columns(t, 8, 21), tipesSeparators));
        if (const auto why = ringProblem(ring)) {
            c.passOver(line.number, *why);
            continue;
        }
        const auto seconds = clockSeconds(timeColumns(t, 30));
        if (!seconds) {
            c.passOver(line.number, unreadableClockTime);
            continue;
        }
        const Allocation* allocation = c.allocationFor(line.number, raceNo);
        if (!allocation)
            continue;
        c.take(allocatedBird(line.number, ring, upperAscii(column(t, 22)), trimmedRight(columns(t, 64, 67)),
                             *seconds, *allocation),
               dateInYear(columns(t, 28, 29), columns(t, 26, 27), context.today));
    }
    return c.finish();
}

namespace {

// A tag counts only indented by exactly four blanks.
bool hasTag(std::string_view line, std::string_view tag)
{
    return line.size() >= 4 + tag.size() && line.substr(0, 4) == "    " && line.substr(4, tag.size()) == tag;
}

// From the character after the opening tag to the second character before the
// line's first "/": for a one-line element, the text between its tags.
std::string_view tagValue(std::string_view line, std::string_view tag)
{
    const std::size_t start = 4 + tag.size();
    const std::size_t slash = line.find('/');
    if (slash == std::string_view::npos || slash < start + 1)
        return {};
    return line.substr(start, slash - 1 - start);
}

void readFedBand(std::string_view line, BriconXmlCarry& carry)
{
    Ring ring;
    ring.letters = std::string(trimmed(columns(line, 14, 15)));
    const std::size_t firstDash = line.find('-');
    const std::size_t secondDash = firstDash == std::string_view::npos ? firstDash : line.find('-', firstDash + 1);
    if (firstDash != std::string_view::npos)
        ring.year = std::string(trimmed(line.substr(firstDash + 1, 2)));
    const std::string_view rest =
        secondDash == std::string_view::npos ? std::string_view() : line.substr(secondDash + 1);
    const std::string_view sex = column(rest, 10);
    carry.sex = (sex == "H" || sex == "C") ? std::string(sex) : std::string();
    // The colour stands before the closing tag, whose last nine characters are cut off first.
    const std::string_view beforeTag = rest.size() > 9 ? rest.substr(0, rest.size() - 9) : std::string_view();
    carry.colour = std::string(trimmedRight(columns(beforeTag, 11, 14)));
    // A five-character ring number runs straight into the closing tag ("</Fe..."):
    // its ninth character is then the "e" of the tag.
    const std::string_view ringPart = trimmed(column(rest, 9) == "e" ? columns(rest, 1, 5) : columns(rest, 1, 9));
    const RingText split = splitRing(ringPart, briconXmlSeparators);
    ring.letters += split.letters;
    ring.ringNo = split.numbers;
    carry.ring = ring;
}

void readTime(std::string_view line, BriconXmlCarry& carry)
{
    carry.year = std::string(columns(line, 13, 14));
    carry.month = std::string(columns(line, 16, 17));
    carry.day = std::string(columns(line, 19, 20));
    const std::string_view time = columns(line, 22, 29);
    if (time.size() == 8 && time[2] == ':' && time[5] == ':')
        carry.clockSeconds = clockSeconds(time.substr(0, 2), time.substr(3, 2), time.substr(6, 2));
    else
        carry.clockSeconds.reset();
}

const Fancier* fancierWithId(const std::vector<Fancier>& fanciers, std::string_view id)
{
    for (const Fancier& f : fanciers)
        if (sameNoCase(f.fancierId, id))
            return &f;
    return nullptr;
}

}

BriconXmlResult readBriconXml(std::string_view bytes, const ReaderContext& context, const MemberLookup& members,
                              BriconXmlCarry& carry)
{
    static constexpr std::string_view tags[] = {"<ID>",      "<License>",  "<Name>", "<FancierID>",
                                                "<FedBand>", "<FlightID>", "<Time>", "<Evaluation>"};
    ReadCollector c(context);
    std::vector<Fancier> fanciers;
    // The fanciers of one file name the members of its own pigeons only.
    std::optional<MemberInfo> member;
    for (const ClockLine& line : splitLines(bytes)) {
        const std::string_view t = line.text;
        bool tagged = false;
        for (const auto tag : tags)
            tagged = tagged || hasTag(t, tag);
        if (!tagged)
            continue;
        const bool writes = hasTag(t, "<Evaluation>") && column(t, 17) == "1" && carry.taken;
        if (const auto why = unreadableLine(t)) {
            // A line of the pigeon that cannot be read leaves the pigeon unknown.
            if (hasTag(t, "<FancierID>"))
                member.reset();
            if (hasTag(t, "<FedBand>"))
                carry.ring = Ring{};
            if (hasTag(t, "<Time>"))
                carry.clockSeconds.reset();
            if (!hasTag(t, "<Evaluation>") || writes)
                c.passOver(line.number, *why);
            continue;
        }
        if (hasTag(t, "<ID>"))
            carry.id = std::string(tagValue(t, "<ID>"));
        if (hasTag(t, "<License>"))
            carry.licence = std::string(tagValue(t, "<License>"));
        if (hasTag(t, "<Name>")) {
            const std::string licence = text(carry.licence);
            bool listed = false;
            for (const Fancier& f : fanciers)
                listed = listed || f.memNo == licence;
            if (!listed)
                fanciers.push_back({licence, text(carry.id), text(tagValue(t, "<Name>"))});
        }
        if (hasTag(t, "<FancierID>")) {
            carry.id = std::string(tagValue(t, "<FancierID>"));
            member.reset();
            if (const Fancier* f = fancierWithId(fanciers, text(carry.id)))
                member = members(f->memNo);
        }
        if (hasTag(t, "<FedBand>"))
            readFedBand(t, carry);
        if (hasTag(t, "<FlightID>")) {
            const std::string_view flight = tagValue(t, "<FlightID>");
            carry.taken = flight != "0000";
            if (carry.taken)
                carry.raceNo = std::string(flight);
        }
        if (hasTag(t, "<Time>"))
            readTime(t, carry);
        if (!writes)
            continue;
        const Allocation* allocation = c.allocationFor(line.number, text(carry.raceNo));
        if (!allocation)
            continue;
        if (!member) {
            c.withoutMember(line.number);
            continue;
        }
        if (const auto why = ringProblem(carry.ring)) {
            c.passOver(line.number, *why);
            continue;
        }
        if (!carry.clockSeconds) {
            c.passOver(line.number, unreadableClockTime);
            continue;
        }
        ClockRecord bird;
        bird.line = line.number;
        bird.memNo = member->memNo;
        bird.memberName = member->memberName;
        bird.group = member->group;
        bird.orgName = member->orgName;
        bird.raceName = allocation->raceName;
        bird.letters = text(carry.ring.letters);
        bird.year = text(carry.ring.year);
        bird.ringNo = text(carry.ring.ringNo);
        bird.sex = carry.sex;
        bird.colour = text(carry.colour);
        bird.clockSeconds = *carry.clockSeconds;
        c.take(std::move(bird), dateInCentury(carry.year, carry.month, carry.day, context.today));
    }
    return {c.finish(), std::move(fanciers)};
}

}
