#include "bricon_reader.h"

#include "clock_dates.h"
#include "clock_lines.h"
#include "clock_reading.h"
#include "platform/ascii_case.h"

#include <QByteArray>
#include <QXmlStreamReader>

#include <algorithm>
#include <iterator>

namespace clocks {

ReadResult readBricon(std::string_view bytes, const ReaderContext& context)
{
    ReadCollector c(context);
    forEachRecordLine(bytes, c, [&](const ClockLine& line) {
        const std::string_view t = line.text;
        // Day "00": a bird the clock holds unclocked.
        if (columns(t, 26, 27) == "00")
            return;
        if (const auto why = unreadableLine(t)) {
            c.passOver(line.number, *why);
            return;
        }
        // Used as the clock writes it: "05" is not the allocation's "5".
        const std::string raceNo(trimmed(columns(t, 23, 24)));
        if (raceNo.empty()) {
            c.passOver(line.number, unreadableRaceNumber);
            return;
        }
        const Ring ring = yearFirst(splitRing(columns(t, 8, 21), tipesSeparators));
        if (const auto why = ringProblem(ring)) {
            c.passOver(line.number, *why);
            return;
        }
        const auto seconds = clockSeconds(timeColumns(t, 30));
        if (!seconds) {
            c.passOver(line.number, unreadableClockTime);
            return;
        }
        const Allocation* allocation = c.allocationFor(line.number, raceNo);
        if (!allocation)
            return;
        c.take(allocatedBird(line.number, ring, platform::asciiUppered(column(t, 22)), trimmedRight(columns(t, 64, 67)),
                             *seconds, *allocation),
               dateInYear(columns(t, 28, 29), columns(t, 26, 27), context.today));
    });
    return c.finish();
}

namespace {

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
        if (platform::sameNoCase(f.fancierId, id))
            return &f;
    return nullptr;
}

}

BriconXmlResult readBriconXml(std::string_view bytes, const ReaderContext& context, const MemberLookup& members,
                              BriconXmlCarry& carry)
{
    static constexpr std::string_view tags[] = {"ID",      "License",  "Name", "FancierID",
                                                "FedBand", "FlightID", "Time", "Evaluation"};
    ReadCollector c(context);
    BriconXmlResult out;
    std::vector<Fancier>& fanciers = out.fanciers;
    // The fanciers of one file name the members of its own pigeons only.
    std::optional<MemberInfo> member;
    // Where the pigeon's ring and time stood, to name the right line when they do not read.
    int ringLine = 0, timeLine = 0;
    // Read by element, whatever the indentation or line breaks; the layout's column
    // rules apply to each element as if it stood alone on a line indented by four blanks.
    QXmlStreamReader xml(QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
    // The element being read when the XML breaks: the fault is named at its line.
    int faultLine = 0;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const std::string tag = xml.name().toString().toStdString();
        if (std::find(std::begin(tags), std::end(tags), tag) == std::end(tags))
            continue;
        const int lineNo = static_cast<int>(xml.lineNumber());
        const std::string value = xml.readElementText(QXmlStreamReader::SkipChildElements).toStdString();
        if (xml.hasError()) {
            faultLine = lineNo;
            break;
        }
        const std::string line = "    <" + tag + ">" + value + "</" + tag + ">";
        const bool writes = tag == "Evaluation" && value.substr(0, 1) == "1" && carry.taken;
        if (const auto why = unreadableLine(line)) {
            // A part of the pigeon that cannot be read leaves the pigeon unknown.
            if (tag == "FancierID")
                member.reset();
            if (tag == "FedBand")
                carry.ring = Ring{};
            if (tag == "Time")
                carry.clockSeconds.reset();
            if (tag != "Evaluation" || writes)
                c.passOver(lineNo, *why);
            continue;
        }
        if (tag == "ID")
            carry.id = value;
        if (tag == "License")
            carry.licence = value;
        if (tag == "Name") {
            const std::string licence = text(carry.licence);
            bool listed = false;
            for (const Fancier& f : fanciers)
                listed = listed || f.memNo == licence;
            if (!listed)
                fanciers.push_back({licence, text(carry.id), text(value)});
        }
        if (tag == "FancierID") {
            carry.id = value;
            member.reset();
            if (const Fancier* f = fancierWithId(fanciers, text(carry.id)))
                member = members(f->memNo);
        }
        if (tag == "FedBand") {
            ++out.pigeons;
            ringLine = lineNo;
            readFedBand(line, carry);
        }
        if (tag == "FlightID") {
            carry.taken = value != "0000";
            if (carry.taken)
                carry.raceNo = value;
        }
        if (tag == "Time") {
            timeLine = lineNo;
            readTime(line, carry);
        }
        if (!writes)
            continue;
        const Allocation* allocation = c.allocationFor(lineNo, text(carry.raceNo));
        if (!allocation)
            continue;
        if (!member) {
            c.withoutMember(lineNo);
            continue;
        }
        if (const auto why = ringProblem(carry.ring)) {
            c.passOver(ringLine ? ringLine : lineNo, *why);
            continue;
        }
        if (!carry.clockSeconds) {
            c.passOver(timeLine ? timeLine : lineNo, unreadableClockTime);
            continue;
        }
        ClockRecord bird;
        bird.line = lineNo;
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
    // What follows a fault in the XML is lost to the reader: named, so the file is known to be incomplete.
    // The parser may stop past the last line (a file cut short) or before the
    // first; a file of no line at all holds no pigeon, which is said elsewhere.
    const int lastLine = static_cast<int>(splitLines(bytes).size());
    if (xml.hasError() && lastLine > 0) {
        const int at = faultLine ? faultLine : std::clamp(static_cast<int>(xml.lineNumber()), 1, lastLine);
        c.passOver(at, brokenXmlText + xml.errorString().toStdString());
    }
    out.read = c.finish();
    return out;
}

}
