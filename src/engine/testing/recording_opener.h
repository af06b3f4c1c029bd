#pragma once

#include "engine/platform/system_opener.h"

#include <QList>

// The tests' opener: notes every address it is asked to open and answers `result` (true
// unless a test scripts a refusal). Nothing leaves the test.
class RecordingOpener : public SystemOpener
{
public:
    QList<QUrl> opened;
    bool result = true;

    bool open(const QUrl &url) override;
};
