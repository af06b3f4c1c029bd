/*
 * The message is recorded before the answer, so a scripted failure still leaves it in the list.
 */
#include "engine/testing/recording_mail.h"

MailOutcome RecordingMail::compose(const MailMessage &message)
{
    composed.append(message);
    return outcome;
}
