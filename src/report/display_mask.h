// Display masks for numbers, as report layouts write them: "####.##00",
// "0.0000", "###.###". Placeholders: '0' a digit always printed, '#' a digit
// printed only when it carries value, '.' the decimal point ("." whatever the
// locale), ',' thousands grouping. Text before the first and after the last
// placeholder prints as it stands.
#pragma once
#include <QString>

namespace report {

// Rounds half away from zero to the mask's decimals; never cuts integer digits,
// so a mask narrower than the number still shows all of it. With no '0' before
// the point a zero integer part prints nothing: "####.##00" shows 0.5 as ".5000".
QString formatWithMask(double value, const QString& mask);

}
