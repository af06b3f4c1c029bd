#pragma once

// What the kit's tests share: a private root with the source tree's resources and English
// texts, a test engine of a chosen window size, and ways to look at and touch what is drawn.

#include "app/app_state.h"
#include "engine/core/stage.h"
#include "engine/core/touch_dispatcher.h"
#include "engine/display/group_object.h"
#include "engine/display/text_object.h"
#include "engine/testing/test_engine.h"
#include "lang/lang.h"
#include "test_root.h"

#include <QtTest>

#include <memory>

namespace UiTestSupport {

// The source tree's resources and the English texts, for as long as `root` lives.
inline void useKitResourcesInEnglish(TestRoot &root)
{
    root.useResources(QStringLiteral(PELLAMO_RESOURCES_DIR));
    const Preferences preferences = root.preferences();
    Lang::setAvailableLanguages(preferences, {QStringLiteral("es"), QStringLiteral("ca"), QStringLiteral("en")});
    Lang::setLanguage(preferences, QStringLiteral("en"), Lang::Choice::ByUser);
}

class UiFixture
{
public:
    explicit UiFixture(QSize window = QSize(320, 480))
    {
        useKitResourcesInEnglish(m_root);
        engine = std::make_unique<TestEngine>(m_root.directories(), window);
        applyStorageLocations(app, m_root.directories());
    }
    ~UiFixture() { engine.reset(); }

    QString rootPath() const { return m_root.path(); }

    TestRoot m_root;
    AppState app;
    std::unique_ptr<TestEngine> engine;
};

// Every live object of a kind under `group`, depth first, bottom first.
template<typename Kind>
QList<Kind *> findAll(const GroupObject &group)
{
    QList<Kind *> found;
    for (DisplayObject *child : group.children()) {
        if (child->isRemoved() || !child->isVisible())
            continue;
        if (auto *wanted = qobject_cast<Kind *>(child))
            found.append(wanted);
        if (auto *inner = qobject_cast<GroupObject *>(child))
            found.append(findAll<Kind>(*inner));
    }
    return found;
}

inline QStringList textsIn(const GroupObject &group)
{
    QStringList texts;
    for (const TextObject *text : findAll<TextObject>(group))
        texts.append(text->text());
    return texts;
}

// A press and release at one stage point, then a clock step so removed objects go.
inline void tapAt(TestEngine &engine, QPointF point)
{
    engine.stage().touches().touch(TouchPhase::Began, point);
    engine.stage().touches().touch(TouchPhase::Ended, point);
    engine.advance(1);
}

} // namespace UiTestSupport
