// The report as one HTML page: every printed page a box of the paper's size with
// each text placed where it prints, in its font and colour. Every text and
// attribute value is escaped, so names like O'Brien & "Sons" <Ltd> arrive intact.
#pragma once
#include "report/rendered.h"

namespace report {

QString reportAsHtml(const RenderedReport& report);
// Escapes &, <, >, " and ' for text and attribute values alike.
QString htmlEscaped(const QString& text);

}
