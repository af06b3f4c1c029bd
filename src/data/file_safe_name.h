#pragma once

#include <QString>

// Article and coupon codes as names of image folders and answer files. The ten characters
// that file systems refuse or treat specially become markers, in a fixed order that stored
// names already rely on: \ @1@  / @2@  : @3@  * @4@  ? @5@  " @6@  < @7@  > @8@  | @9@
// and the masculine ordinal @10@.
namespace FileSafeName {

QString fromCode(const QString &code); // ReplaceCodiArticle
// Whether a name may stand for a file or folder of its own: not empty, "." or "..".
bool isUsable(const QString &name);

} // namespace FileSafeName
