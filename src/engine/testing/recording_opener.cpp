/*
 * An address is noted even when `result` scripts a refusal.
 */
#include "engine/testing/recording_opener.h"

bool RecordingOpener::open(const QUrl &url)
{
    opened.append(url);
    return result;
}
