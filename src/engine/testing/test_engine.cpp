#include "engine/testing/test_engine.h"

#include "engine/testing/scripted_alerts.h"
#include "engine/testing/scripted_text_input.h"

TestEngine::TestEngine(QSize windowSize)
    : Engine(Clock::Mode::Virtual, windowSize)
{
    auto alerts = std::make_unique<ScriptedAlerts>(clock(), errors());
    auto textInput = std::make_unique<ScriptedTextInput>(errors());
    m_alerts = alerts.get();
    m_textInput = textInput.get();
    setServices({std::move(alerts), std::move(textInput)});
}

TestEngine::~TestEngine() = default;
