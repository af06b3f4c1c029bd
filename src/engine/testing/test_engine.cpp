/*
 * Puts test doubles in place of the platform services and runs the engine on a virtual clock.
 */
#include "engine/testing/test_engine.h"

#include "engine/testing/recording_mail.h"
#include "engine/testing/recording_opener.h"
#include "engine/testing/scripted_alerts.h"
#include "engine/testing/scripted_text_input.h"

// OwnRoot is the first base, so its folder exists when its path is read here, and it outlives the
// engine on destruction.
TestEngine::TestEngine(QSize windowSize)
    : OwnRoot(true)
    , Engine(Clock::Mode::Virtual, windowSize, Directories::rootedIn(folder->path()))
{
    makeServices();
}

TestEngine::TestEngine(const Directories &directories, QSize windowSize)
    : OwnRoot(false)
    , Engine(Clock::Mode::Virtual, windowSize, directories)
{
    makeServices();
}

TestEngine::~TestEngine() = default;

// Plain pointers are taken before the owners are moved into setServices(), as a moved unique_ptr
// is null. Both constructors must call this, or the accessors would dereference null.
void TestEngine::makeServices()
{
    auto alerts = std::make_unique<ScriptedAlerts>(clock(), errors());
    auto textInput = std::make_unique<ScriptedTextInput>(errors());
    m_alerts = alerts.get();
    auto opener = std::make_unique<RecordingOpener>();
    m_textInput = textInput.get();
    m_opener = opener.get();
    auto mail = std::make_unique<RecordingMail>();
    m_mail = mail.get();
    setServices({std::move(alerts), std::move(textInput), std::move(opener), std::move(mail)});
}
