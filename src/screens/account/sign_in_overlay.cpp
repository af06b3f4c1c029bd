#include "screens/account/sign_in_overlay.h"

#include "app/log.h"
#include "app/screen_metrics.h"
#include "engine/core/engine.h"
#include "engine/core/scene_manager.h"
#include "engine/core/stage.h"
#include "engine/core/timers.h"
#include "engine/display/group_object.h"
#include "engine/display/shape_objects.h"
#include "engine/display/text_object.h"
#include "engine/platform/alerts.h"
#include "engine/platform/crypto.h"
#include "engine/platform/directories.h"
#include "engine/platform/text_fields.h"
#include "engine/platform/whole_file.h"
#include "lang/lang.h"
#include "modules/scene_names.h"
#include "modules/shell.h"
#include "screens/account/sign_in_form.h"
#include "startup/application.h"
#include "startup/store_preparation.h"
#include "sync/credentials_check.h"
#include "sync/device_token.h"
#include "sync/download_chain.h"
#include "sync/edition_folder.h"
#include "sync/file_info.h"
#include "sync/sign_in_completion.h"
#include "ui/flat_button.h"
#include "ui/screen_context.h"
#include "ui/ui_style.h"

#include <QDir>

SignInOverlay::SignInOverlay(const ScreenContext &context)
    : KitOverlay(context.app.state(), ParentHooks::Call)
    , m_context(context)
    , m_busyIndicator(context.busy)
{
}

SignInOverlay::~SignInOverlay()
{
    *m_alive = false;
}

void SignInOverlay::destroy()
{
    *m_alive = false;
    KitOverlay::destroy();
}

void SignInOverlay::readParams(const QVariantMap &params)
{
    m_params = SignInParams::fromParams(params);
    setCoordinatesOrigin(app(), m_context.app.shell().screen());
    if (m_params.amagarSN || m_params.canviapass)
        app().overlayShown = true;
}

void SignInOverlay::show(ScenePhase phase, const SceneEvent &event)
{
    KitOverlay::show(phase, event);
    // The road is taken once the overlay is on screen: a silent sign-in may end in a change
    // of scene, which must not happen while the overlay is still being made.
    if (phase == ScenePhase::Did && !m_started) {
        m_started = true;
        begin();
    }
}

bool SignInOverlay::overSplash() const
{
    return engine().scenes().currentSceneName() == SceneNames::identify;
}

void SignInOverlay::begin()
{
    if (const std::optional<StoredCredentials::Credentials> stored = StoredCredentials::read(engine().directories())) {
        checkPassword(stored->userCode, stored->passwordDigest, true);
        return;
    }
    if (m_params.amagarSN || !overSplash()) {
        showForm();
        return;
    }
    app().user.clear();
    m_previousUser.clear();
    startDownload();
}

void SignInOverlay::showForm()
{
    m_formDrawn = true;
    redraw();
}

void SignInOverlay::draw()
{
    if (!m_formDrawn)
        return;
    const Stage &stage = engine().stage();
    const SignInForm::Layout layout = SignInForm::layOut(stage.safeArea(), app().barHeight);
    m_panel = layout.panel;
    m_loginButton = layout.loginButton;
    m_forgotten = layout.forgotten;

    auto *backdrop = new RectObject(&view(), stage.screen().size());
    backdrop->setAnchor(0, 0);
    backdrop->setPos(stage.screen().topLeft());
    backdrop->setFillColor(QColor::fromRgbF(0, 0, 0, 0.4f));
    backdrop->setTouchHandler([this](const TouchEvent &) {
        dropFocus();
        return true;
    });

    auto *panel = new RectObject(&view(), m_panel.size());
    panel->setAnchor(0, 0);
    panel->setPos(m_panel.topLeft());
    panel->setFillColor(Qt::white);
    panel->swallowTouches();

    const QColor accent = UiStyle::color(app().settings.colorAuxiliar1);
    auto *tab = new FlatButton(&view(), layout.tab.size(), Lang::upper(Lang::text(QStringLiteral("common_login"))),
                               UiStyle::text(app(), 12, accent), Qt::transparent);
    tab->setPos(layout.tab.topLeft());
    tab->setOnRelease([this] { showForm(); });
    auto *underline = new RectObject(&view(), QSizeF(layout.tab.width(), 2));
    underline->setAnchor(0, 0);
    underline->setPos(layout.tab.left(), layout.tab.bottom());
    underline->setFillColor(accent);

    if (!overSplash()) {
        auto *back = new FlatButton(&view(), QSizeF(app().barHeight, app().barHeight), QStringLiteral("\u2039"),
                                    UiStyle::text(app(), 20, Qt::darkGray), Qt::transparent);
        back->setPos(m_panel.left(), m_panel.top() - app().barHeight);
        back->setOnRelease([this] {
            if (isClosing())
                return;
            dropNativeWidgets();
            app().overlayShown = false;
            close(closeFadeMs);
        });
    }

    drawRow(layout.userRow, QStringLiteral("common_user"), m_userField, false);
    drawRow(layout.passRow, QStringLiteral("common_password"), m_passField, true);

    auto *loginButton =
        new FlatButton(&view(), m_loginButton.size(), Lang::upper(Lang::text(QStringLiteral("common_login"))),
                       UiStyle::text(app(), 12, Qt::white), accent);
    loginButton->setPos(m_loginButton.topLeft());
    loginButton->setOnRelease([this] { login(); });

    TextObject::Style small = UiStyle::text(app(), 10, accent);
    small.alignment = Qt::AlignHCenter;
    auto *forgotten =
        new FlatButton(&view(), m_forgotten.size(),
                       Lang::upper(Lang::text(QStringLiteral("button_remmember_password"))), small, Qt::transparent);
    forgotten->setPos(m_forgotten.topLeft());
    forgotten->setOnRelease([this] { sendForgottenPassword(); });
}

void SignInOverlay::drawRow(QRectF row, const QString &labelKey, std::unique_ptr<TextField> &field, bool hidden)
{
    const double textSize = UiStyle::rowTextSize(app());
    auto *label = new TextObject(&view(), Lang::text(labelKey), UiStyle::text(app(), textSize, Qt::gray));
    label->setAnchor(0, 0.5);
    label->setPos(row.left(), row.center().y());

    const QRectF box(row.left() + row.width() * 0.4, row.top() + row.height() * 0.1, row.width() * 0.6,
                     row.height() * 0.8);
    auto *background = new RectObject(&view(), box.size());
    background->setAnchor(0, 0);
    background->setPos(box.topLeft());
    background->setFillColor(QColor(235, 235, 235));

    // The inputs start empty after every redraw; what was typed stays in the form record.
    field = engine().textInput().createField(TextLines::Single, box.adjusted(3, 0, -3, 0));
    field->setFontSize(textSize);
    if (hidden)
        field->setInputKind(TextInputKind::Password);
    QString &member = hidden ? m_pass : m_user;
    field->setEditingListener([&member, labelKey, raw = field.get()](const EditingEvent &event) {
        if (event.phase == EditingPhase::Began && event.text == Lang::text(labelKey))
            raw->setText(QString());
        if (event.phase == EditingPhase::Editing)
            member = event.text;
    });
}

void SignInOverlay::dropNativeWidgets()
{
    for (std::unique_ptr<TextField> *field : {&m_userField, &m_passField}) {
        if (*field)
            (*field)->releaseFocus();
        field->reset();
    }
}

void SignInOverlay::reportResult()
{
    QVariantMap result;
    if (m_finished)
        result.insert(QStringLiteral("tipo"), QStringLiteral("val"));
    if (auto *receiver = parentAs<SignInReceiver>())
        receiver->validateUser(result);
}

void SignInOverlay::alert(const QString &titleKey, const QString &textKey)
{
    engine().alerts().show({Lang::text(titleKey), Lang::text(textKey), {Lang::text(QStringLiteral("action_accept"))}},
                           [](int) {});
}

void SignInOverlay::login()
{
    if (m_busy || isClosing())
        return;
    dropFocus();
    const QString user = m_user == QLatin1String(" ") ? QString() : m_user;
    if (!SignInForm::isTypedUser(user)) {
        alert(QStringLiteral("alert_title_login"), QStringLiteral("error_login_invalid_user"));
        return;
    }
    if (!SignInForm::isTypedPassword(m_pass)) {
        alert(QStringLiteral("alert_title_login"), QStringLiteral("error_login_invalid_password"));
        return;
    }
    checkPassword(user, Crypto::sha256Hex(m_pass), false);
}

void SignInOverlay::dropFocus()
{
    for (TextField *field : {m_userField.get(), m_passField.get()}) {
        if (field)
            field->releaseFocus();
    }
}

void SignInOverlay::checkPassword(const QString &userCode, const QString &passwordDigest, bool silent)
{
    m_busy = true;
    // A code that could name another folder of the edition never reaches the server.
    if (!StoredCredentials::isAcceptableUserCode(userCode)) {
        failCheck(QStringLiteral("alert_title_login"), QStringLiteral("error_login_invalid_user"));
        return;
    }
    if (!m_context.app.startup().checkInternet()) {
        engine().alerts().show({Lang::text(QStringLiteral("attention")),
                                Lang::text(QStringLiteral("error_network_required")),
                                {Lang::text(QStringLiteral("action_accept"))}},
                               [](int) {});
        m_busy = false;
        if (!m_formDrawn)
            showForm();
        return;
    }
    using StoredCredentials::Verdict;
    const Verdict verdict = StoredCredentials::verifyOnServer(engine().directories(), m_context.app.startup().ftp(),
                                                              app().settings.ftpFolder, userCode, passwordDigest);
    if (verdict == Verdict::NoServerFile) {
        failCheck(QStringLiteral("alert_title_login"), QStringLiteral("error_login"));
        return;
    }
    if (verdict == Verdict::Mismatch) {
        failCheck(QStringLiteral("alert_title_login"), QStringLiteral("error_login_invalid_password"));
        return;
    }
    m_previousUser = FileInfo::lastUser(engine().directories());
    if (silent)
        signIn(userCode);
    else
        askToRemember(userCode);
}

void SignInOverlay::failCheck(const QString &titleKey, const QString &textKey)
{
    alert(titleKey, textKey);
    StoredCredentials::remove(engine().directories());
    m_busy = false;
    ActivityIndicator &busy = m_context.busy;
    engine().timers().performWithDelay(busyHideDelayMs, [&busy](const TimerEvent &) { busy.setBusyIndicator(false); });
    if (!m_formDrawn)
        showForm();
}

void SignInOverlay::askToRemember(const QString &userCode)
{
    const Alert question{Lang::text(QStringLiteral("alert_title_login")),
                         Lang::text(QStringLiteral("request_confirmation_remmember_password")),
                         {Lang::text(QStringLiteral("action_cancel")), Lang::text(QStringLiteral("action_accept"))}};
    // The overlay stays busy until the answer: a second press of the login button does nothing.
    engine().alerts().show(
        question, [this, alive = std::weak_ptr<bool>(m_alive), userCode, password = m_pass](int button) {
            const std::shared_ptr<bool> living = alive.lock();
            if (!living || !*living)
                return;
            if (button == 1) {
                // Not being remembered only means typing the password next time: the sign-in goes on.
                if (const Status stored = StoredCredentials::store(engine().directories(), userCode, password); !stored)
                    AppLog::debugPrint(QStringLiteral("validateuser"), QStringLiteral("remember"),
                                       stored.failure().text);
            }
            signIn(userCode);
        });
}

void SignInOverlay::signIn(const QString &userCode)
{
    FileInfo::setLastUser(engine().directories(), userCode);
    app().user = userCode == QLatin1String(" ") ? QString() : userCode;
    startDownload();
}

void SignInOverlay::startDownload()
{
    m_busy = true;
    dropFocus();
    m_busyIndicator.show();
    // The transfers block the thread: the busy box is given a moment on screen first.
    engine().timers().performWithDelay(busyDelayMs, [this, alive = std::weak_ptr<bool>(m_alive)](const TimerEvent &) {
        const std::shared_ptr<bool> living = alive.lock();
        if (!living || !*living)
            return;
        m_context.app.downloadChain().checkAndDownload(m_previousUser);
        finish();
    });
}

void SignInOverlay::finish()
{
    SalesContext &sales = m_context.app.sales();
    SignInCompletion::reloadRecords(sales);
    // The statistics go again with the next timer's upload when this one fails.
    static_cast<void>(m_context.app.sendStatistics());
    SignInCompletion::openSession(sales, m_context.app.downloadChain().dataImported());
    m_busy = false;
    uploadDeviceToken();
    m_finished = true;
    ActivityIndicator &busy = m_context.busy;
    engine().timers().performWithDelay(busyHideDelayMs, [&busy](const TimerEvent &) { busy.setBusyIndicator(false); });
    if (overSplash()) {
        // The change of scene closes the overlay, which is gone once the call returns.
        engine().scenes().gotoScene(SceneNames::menu, {SceneEffect::CrossFade, 250, {}});
        return;
    }
    app().overlayShown = false;
    close(closeFadeMs);
}

void SignInOverlay::uploadDeviceToken()
{
    const AppState &state = app();
    const QString token = state.settings.token.reveal();
    if (!DeviceToken::isToken(token))
        return;
    const DeviceToken::Facts facts{m_context.app.data().customer.codic_client,
                                   token,
                                   state.productCode,
                                   StorePreparation::installDate(engine().directories()),
                                   state.settings.appversion,
                                   m_context.app.startup().now()};
    // The back office learns the token again at the next sign-in: a failure is not reported.
    DeviceToken::upload(engine().directories(), facts, state.deviceId, state.settings.ftpFolder,
                        m_context.app.startup().ftp());
}

void SignInOverlay::sendForgottenPassword()
{
    if (m_busy || isClosing())
        return;
    dropFocus();
    const QString user = m_user == QLatin1String(" ") ? QString() : m_user;
    if (!SignInForm::isTypedUser(user) || !StoredCredentials::isAcceptableUserCode(user)) {
        alert(QStringLiteral("alert_title_login"), QStringLiteral("error_login_invalid_user"));
        return;
    }
    const QString folder =
        engine().directories().filePath(Directories::Base::Caches, EditionFolder::localTemporaryFolder());
    QDir().mkpath(folder);
    const QString local = folder + QStringLiteral("/alta.dll");
    const QString stamp = m_context.app.startup().now().toString(QStringLiteral("yyyyMMddHHmmss"));
    const std::optional<QString> remote =
        EditionFolder(app().settings.ftpFolder).actionsFile(EditionFiles::forgottenPasswordRequest(stamp));
    const bool sent = remote && WholeFile::write(local, (user + QLatin1Char('\n')).toUtf8())
        && m_context.app.startup().ftp().upload({local, *remote}).ok();
    engine().alerts().show({app().settings.nomEmpresa,
                            Lang::text(sent ? QStringLiteral("confirmation_request_password_sended")
                                            : QStringLiteral("error_on_sending_password_request")),
                            {Lang::text(QStringLiteral("action_accept"))}},
                           [](int) {});
}
