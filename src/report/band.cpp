// Building bands element by element; each element keeps the name a window uses
// to reach it later.
#include "report/band.h"

#include <utility>

namespace report {

namespace {

// Sets only what all three kinds share; height, mask, font and colour keep their defaults until
// the caller changes them through the returned reference.
Element& place(std::deque<Element>& elements, Element::Kind kind, std::string name, int left,
               int top, int width)
{
    Element& e = elements.emplace_back();
    e.kind = kind;
    e.name = std::move(name);
    e.left = left;
    e.top = top;
    e.width = width;
    return e;
}

}

Element& Band::addLabel(std::string name, QString text, int left, int top, int width)
{
    Element& e = place(elements, Element::Kind::Label, std::move(name), left, top, width);
    e.text = std::move(text);
    return e;
}

Element& Band::addField(std::string name, std::vector<std::string> fields, int left, int top,
                        int width)
{
    Element& e = place(elements, Element::Kind::DataText, std::move(name), left, top, width);
    e.fields = std::move(fields);
    return e;
}

Element& Band::addSystem(std::string name, SystemField field, int left, int top, int width)
{
    Element& e = place(elements, Element::Kind::SystemData, std::move(name), left, top, width);
    e.system = field;
    return e;
}

// Names are compared exactly, case included, and nothing stops two elements from sharing one: the
// first added is then found.
Element* Band::find(const std::string& name)
{
    for (Element& e : elements)
        if (e.name == name)
            return &e;
    return nullptr;
}

const Element* Band::find(const std::string& name) const
{
    // The other overload changes nothing, so the cast merely lets both share one search; the
    // result becomes const again on return.
    return const_cast<Band*>(this)->find(name);
}

}
