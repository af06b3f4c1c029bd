#pragma once

#include "engine/platform/directories.h"

#include <QTemporaryDir>

#include <optional>

// A private root for the directories, and so for the preferences store, of one test function:
// every language test starts from a device that has never run the app.
class TemporaryRoot
{
public:
    bool start()
    {
        m_dir.emplace();
        if (!m_dir->isValid())
            return false;
        Directories::setRoot(m_dir->path());
        return true;
    }
    void stop()
    {
        Directories::reset();
        m_dir.reset();
    }
    QString filePath(const QString &name) const { return m_dir->filePath(name); }

private:
    std::optional<QTemporaryDir> m_dir;
};
