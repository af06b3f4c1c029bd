#pragma once

#include "engine/core/listeners.h"

struct StartupContext;

// The check for new data when the app comes back from the background (and 500 ms after some
// screens are shown): at most once every CheckUpdatesMaxSeconds, the version is checked again
// and the synchronisation's data-update check asked; when new data waits, the scene is dimmed,
// the user is told, and the app restarts at the splash.
class ResumeCheck
{
public:
    explicit ResumeCheck(StartupContext &context);
    ~ResumeCheck();
    ResumeCheck(const ResumeCheck &) = delete;
    ResumeCheck &operator=(const ResumeCheck &) = delete;

    // The resume handler: every "applicationResume" runs checkDataUpdate().
    void installResumeHandler();

    // CheckDataUpdate: runs the check 100 ms later and returns at once.
    void checkDataUpdate();

    // needCheckDataUpdate: the last check (the preference "app"/"lastCheckRemoteDataUpdate",
    // seconds since 1970, missing as 0) is more than CheckUpdatesMaxSeconds ago.
    bool needCheckDataUpdate() const;
    // updateCheckUpdateDate: now is the time of the last check.
    void updateCheckUpdateDate() const;

private:
    void runCheck();
    void restartApplicationForUpdate();

    StartupContext &m_context;
    ListenerId m_resumeListener = 0;
    // Several screens ask for the check as they show: once the user is asked to restart, a
    // later check would only stack the same alert over it.
    bool m_restartAsked = false;
};
