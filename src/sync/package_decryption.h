#pragma once

#include "engine/platform/directories.h"

#include <QString>

// DecryptFile: data packages may arrive encrypted as `openssl enc -aes-256-cbc -pbkdf2 -salt
// -pass pass:<PackageKey>` writes them, so a back office encrypts them with the standard
// command. The file is replaced by its decryption only when it decrypts to a zip archive; a
// wrong key, a file that was never encrypted or a corrupt one leaves it unchanged and answers
// false.
namespace PackageDecryption {

bool decryptFile(const QString &fileName, Directories::Base base, const QString &packageKey,
                 QString *errorMessage = nullptr);

} // namespace PackageDecryption
