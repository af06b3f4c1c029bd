#pragma once

#include "engine/platform/mail_composer.h"

#include <QList>

// The tests' mail form: notes every message it is given and answers `outcome` (Opened unless
// a test scripts a device without a mail program). Nothing leaves the test.
class RecordingMail : public MailComposer
{
public:
    QList<MailMessage> composed;
    MailOutcome outcome = MailOutcome::Opened;

    MailOutcome compose(const MailMessage &message) override;
};
