#pragma once

#include "engine/core/engine.h"

#include <QTemporaryDir>

#include <optional>

class RecordingMail;
class RecordingOpener;
class ScriptedAlerts;
class ScriptedTextInput;

namespace TestEngineDetail {
// Constructed before the engine, so that the engine's directories can live in it.
struct OwnRoot
{
    explicit OwnRoot(bool wanted)
    {
        if (wanted)
            folder.emplace();
    }
    std::optional<QTemporaryDir> folder;
};
} // namespace TestEngineDetail

// The engine as tests use it: a virtual clock that only the test moves (advance()), alerts
// that a script answers, text inputs the test types into. The stage is offscreen; its window
// is `windowSize` big (320 x 480 unless told). Its directories are those given, else a
// temporary folder of its own that goes with it: a test never touches the user's folders.
class TestEngine
    : private TestEngineDetail::OwnRoot
    , public Engine
{
public:
    explicit TestEngine(QSize windowSize = QSize(320, 480));
    explicit TestEngine(const Directories &directories, QSize windowSize = QSize(320, 480));
    ~TestEngine() override;

    void advance(qint64 milliseconds) { clock().advance(milliseconds); }

    ScriptedAlerts &scriptedAlerts() const { return *m_alerts; }
    ScriptedTextInput &scriptedTextInput() const { return *m_textInput; }
    RecordingOpener &recordingOpener() const { return *m_opener; }
    RecordingMail &recordingMail() const { return *m_mail; }

private:
    void makeServices();

    ScriptedAlerts *m_alerts = nullptr;
    ScriptedTextInput *m_textInput = nullptr;
    RecordingOpener *m_opener = nullptr;
    RecordingMail *m_mail = nullptr;
};
