#include "lang/lang_state.h"

#include <QtGlobal>

// The language files are compiled into this static library as a Qt resource. Nothing else in
// the library refers to the resource's object code, so the linker would drop it unless its
// initialiser is called by name; Q_INIT_RESOURCE must be used outside any namespace.
static void initialiseLanguageResources()
{
    Q_INIT_RESOURCE(lang);
}

namespace Lang::detail {

void ensureResources()
{
    static const bool initialised = (initialiseLanguageResources(), true);
    Q_UNUSED(initialised);
}

} // namespace Lang::detail
