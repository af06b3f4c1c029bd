/*
 * Tests typed text against fixed patterns, and for identity numbers also recomputes the control
 * letter; the patterns are built once and kept.
 */
#include "screens/account/contact_checks.h"

#include <QRegularExpression>

namespace ContactChecks {

bool containsEmailAddress(const QString &text)
{
    static const QRegularExpression address(QStringLiteral("[A-Za-z0-9.%+-]+@[A-Za-z0-9.%+-]+\\.[A-Za-z0-9]{2,4}"));
    return address.match(text).hasMatch();
}

Nif checkNif(const QString &text)
{
    static const QRegularExpression dni(QStringLiteral("^([0-9]{8})([A-Z])$"));
    static const QRegularExpression nie(QStringLiteral("^([XYZ])([0-9]{7})([A-Z])$"));
    // The patterns and the letter table hold capitals only, so the text is raised first and
    // "12345678z" is accepted like "12345678Z".
    const QString upper = text.toUpper();
    QString digits;
    QChar letter;
    if (const QRegularExpressionMatch match = dni.match(upper); match.hasMatch()) {
        digits = match.captured(1);
        letter = match.captured(2).at(0);
    } else if (const QRegularExpressionMatch foreign = nie.match(upper); foreign.hasMatch()) {
        // X, Y and Z stand for a leading 0, 1 and 2.
        digits = QString::number(foreign.captured(1).at(0).unicode() - u'X') + foreign.captured(2);
        letter = foreign.captured(3).at(0);
    } else {
        return Nif::BadFormat;
    }
    // The remainder of the number divided by 23 picks the letter, so the table's order must not
    // change. For 12345678 the remainder is 14, and the letter at index 14 is Z.
    static const QString letters = QStringLiteral("TRWAGMYFPDXBNJZSQVHLCKE");
    return letters.at(digits.toLongLong() % 23) == letter ? Nif::Valid : Nif::BadLetter;
}

} // namespace ContactChecks
