#pragma once

#include <QString>

namespace FileCopy {

// copyFile: copies `source` over `destination` (both full paths), replacing its whole content.
// The copy is written under a temporary name and put in place only when complete, so a failed
// copy leaves an existing destination as it was. False when the source is missing or cannot be
// read, or the destination cannot be written.
[[nodiscard]] bool copyFile(const QString &source, const QString &destination);

} // namespace FileCopy
