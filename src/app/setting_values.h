#pragma once

#include <QDebug>
#include <QString>

// The value types an edition setting can hold beyond the plain Qt ones (QString, bool, int,
// double, QStringList).

// A colour as the screens use it: red, green and blue, each from 0 to 1.
struct Colour
{
    double red = 0;
    double green = 0;
    double blue = 0;

    // The edition writes its colours as components out of 255 (17, 81, 152).
    static constexpr Colour fromRgb255(int red, int green, int blue)
    {
        return {red / 255.0, green / 255.0, blue / 255.0};
    }
    friend bool operator==(const Colour &, const Colour &) = default;
};

QDebug operator<<(QDebug debug, const Colour &colour);

// A password or key the edition carries (FTP password, package key, tenant identifier...).
// The text is reachable only through reveal(), so it cannot slip into a log line, a debug
// print or a string concatenation by accident: every printable form of it is a mask.
class SecretText
{
public:
    SecretText() = default;
    explicit SecretText(QString value)
        : m_value(std::move(value))
    {
    }

    const QString &reveal() const { return m_value; }
    bool isEmpty() const { return m_value.isEmpty(); }

    // What any dump or debug output shows in its place.
    static QString mask() { return QStringLiteral("********"); }

    friend bool operator==(const SecretText &, const SecretText &) = default;

private:
    QString m_value;
};

QDebug operator<<(QDebug debug, const SecretText &secret);
