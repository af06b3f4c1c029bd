/*
 * Prints the setting value types to the debug output: a colour by its components, a secret as its
 * mask, even when empty.
 */
#include "app/setting_values.h"

QDebug operator<<(QDebug debug, const Colour &colour)
{
    const QDebugStateSaver saver(debug);
    debug.nospace() << "Colour(" << colour.red << ", " << colour.green << ", " << colour.blue << ')';
    return debug;
}

QDebug operator<<(QDebug debug, const SecretText &)
{
    const QDebugStateSaver saver(debug);
    debug.noquote() << SecretText::mask();
    return debug;
}
