#pragma once

#include "engine/core/engine.h"

class ScriptedAlerts;
class ScriptedTextInput;

// The engine as tests use it: a virtual clock that only the test moves (advance()), alerts
// that a script answers, text inputs the test types into. The stage is offscreen; its window
// is `windowSize` big (320 x 480 unless told).
class TestEngine : public Engine
{
public:
    explicit TestEngine(QSize windowSize = QSize(320, 480));
    ~TestEngine() override;

    void advance(qint64 milliseconds) { clock().advance(milliseconds); }

    ScriptedAlerts &scriptedAlerts() const { return *m_alerts; }
    ScriptedTextInput &scriptedTextInput() const { return *m_textInput; }

private:
    ScriptedAlerts *m_alerts = nullptr;
    ScriptedTextInput *m_textInput = nullptr;
};
