#include "screens/account/sign_in_overlay.h"

#include "app/log.h"
#include "app/screen_metrics.h"
#include "engine/core/engine.h"
#include "engine/core/scene_manager.h"
#include "engine/core/stage.h"
#include "engine/display/group_object.h"
#include "engine/display/image_object.h"
#include "engine/display/shape_objects.h"
#include "engine/display/text_object.h"
#include "engine/platform/alerts.h"
#include "engine/platform/crypto.h"
#include "engine/platform/directories.h"
#include "engine/platform/idle_timer.h"
#include "engine/platform/text_fields.h"
#include "lang/lang.h"
#include "modules/scene_names.h"
#include "modules/scene_params/about_params.h"
#include "modules/shell.h"
#include "screens/account/sign_in_form.h"
#include "startup/application.h"
#include "startup/store_preparation.h"
#include "sync/credentials_check.h"
#include "sync/device_token.h"
#include "sync/download_chain.h"
#include "sync/file_info.h"
#include "sync/password_change.h"
#include "sync/sign_in_completion.h"
#include "ui/flat_button.h"
#include "ui/screen_context.h"
#include "ui/text_shortening.h"
#include "ui/title_bar.h"
#include "ui/ui_style.h"

#include <QDir>

SignInOverlay::SignInOverlay(const ScreenContext &context)
    : KitOverlay(context.app.state(), ParentHooks::Call)
    , m_context(context)
    , m_busyIndicator(context.busy)
    , m_registration(context, callbacks(),
                     {[this] { return m_busy || isClosing(); }, [this] { redraw(); }, [this] { openConditions(); },
                      [this] { registered(); }})
{
}

SignInOverlay::~SignInOverlay() = default;

void SignInOverlay::hide(ScenePhase phase, const SceneEvent &event)
{
    // The sign-in has been offered, whatever the answer: the home does not invite again this
    // run. Cleared before the parent hears the result, as its answer may run the first-run
    // prompts at once.
    app().offerSignIn = false;
    // Its busy box leaves with it: the box's delayed removal ends as the overlay begins to hide.
    if (phase == ScenePhase::Will)
        m_busyIndicator.handle(false);
    KitOverlay::hide(phase, event);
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
    return engine().scenes().currentSceneName() == SceneNames::splash;
}

void SignInOverlay::begin()
{
    // The change form asks for the current password: the remembered one is not used.
    if (m_params.canviapass) {
        if (m_params.amagarSN)
            showForm();
        return;
    }
    if (const std::optional<StoredCredentials::Credentials> stored = StoredCredentials::read(engine().directories())) {
        m_ftpSession = m_context.app.startup().shareFtpSession();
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

SignInForm::Kind SignInOverlay::formKind() const
{
    return m_params.canviapass ? SignInForm::Kind::ChangePassword : SignInForm::Kind::Login;
}

QString &SignInOverlay::FormValues::member(Input input)
{
    switch (input) {
    case Input::User:
        return user;
    case Input::Password:
        break;
    case Input::NewPassword:
        return newpass;
    case Input::ConfirmPassword:
        return confirmpass;
    }
    return pass;
}

void SignInOverlay::draw()
{
    if (!m_formDrawn)
        return;
    m_layout =
        SignInForm::layOut(engine().stage().safeArea(), app().barHeight, formKind(), app().settings.registration);
    RectObject &panel = drawFrame(m_layout);
    if (m_tab == Tab::Registration) {
        drawRegistration(panel);
        return;
    }
    for (const SignInForm::InputRow &row : m_layout.inputs)
        drawInput(row);

    const QColor accent = UiStyle::color(app().settings.colorAuxiliar1);
    const bool change = formKind() == SignInForm::Kind::ChangePassword;
    const QString buttonLabel = change ? Lang::text(QStringLiteral("action_change_password"))
                                       : Lang::upper(Lang::text(QStringLiteral("common_login")));
    auto *button =
        new FlatButton(&view(), m_layout.button.size(), buttonLabel, UiStyle::text(app(), 12, Qt::white), accent);
    button->setPos(m_layout.button.topLeft());
    button->setOnRelease([this] { pressButton(); });

    if (m_layout.forgotten) {
        TextObject::Style small = UiStyle::text(app(), 10, accent);
        small.alignment = Qt::AlignHCenter;
        auto *forgotten = new FlatButton(&view(), m_layout.forgotten->size(),
                                         Lang::upper(Lang::text(QStringLiteral("button_remmember_password"))), small,
                                         Qt::transparent);
        forgotten->setPos(m_layout.forgotten->topLeft());
        forgotten->setOnRelease([this] { sendForgottenPassword(); });
    }
}

RectObject &SignInOverlay::drawFrame(const SignInForm::Layout &layout)
{
    const Stage &stage = engine().stage();
    auto *backdrop = new RectObject(&view(), stage.screen().size());
    backdrop->setAnchor(0, 0);
    backdrop->setPos(stage.screen().topLeft());
    backdrop->setFillColor(QColor::fromRgbF(0, 0, 0, 0.4f));
    backdrop->setTouchHandler([this](const TouchEvent &) {
        dropFocus();
        return true;
    });

    auto *panel = new RectObject(&view(), layout.panel.size());
    panel->setAnchor(0, 0);
    panel->setPos(layout.panel.topLeft());
    panel->setFillColor(Qt::white);
    panel->swallowTouches();

    const QColor accent = UiStyle::color(app().settings.colorAuxiliar1);
    const QString leftLabel = formKind() == SignInForm::Kind::ChangePassword ? QStringLiteral("action_change_password")
                                                                             : QStringLiteral("common_login");
    auto *tab = new FlatButton(&view(), layout.leftTab.size(), Lang::upper(Lang::text(leftLabel)),
                               UiStyle::text(app(), 12, accent), Qt::transparent);
    tab->setPos(layout.leftTab.topLeft());
    tab->setOnRelease([this] { showTab(Tab::Login); });
    if (layout.rightTab) {
        const QString rightLabel = m_context.app.startup().reviewVersion ? QStringLiteral("action_contact")
                                                                         : QStringLiteral("action_register");
        auto *registration = new FlatButton(&view(), layout.rightTab->size(), Lang::upper(Lang::text(rightLabel)),
                                            UiStyle::text(app(), 12, accent), Qt::transparent);
        registration->setPos(layout.rightTab->topLeft());
        registration->setOnRelease([this] { showTab(Tab::Registration); });
    }
    const QRectF active = m_tab == Tab::Registration && layout.rightTab ? *layout.rightTab : layout.leftTab;
    auto *underline = new RectObject(&view(), QSizeF(active.width(), 2));
    underline->setAnchor(0, 0);
    underline->setPos(active.left(), active.bottom());
    underline->setFillColor(accent);

    if (!overSplash()) {
        // It stands in the dimmed strip above the panel, over whatever the scene beneath shows
        // there: a white disc keeps it seen and keeps the pictures beneath from showing through.
        const double bar = app().barHeight;
        TitleBar::addBack(
            view(), engine(), app(), QPointF(layout.panel.left() + bar / 2, layout.panel.top() - bar / 2),
            [this] {
                if (isClosing())
                    return;
                dropNativeWidgets();
                app().overlayShown = false;
                close(closeFadeMs);
            },
            Qt::white);
    }
    return *panel;
}

void SignInOverlay::drawInput(const SignInForm::InputRow &row)
{
    const double textSize = UiStyle::rowTextSize(app());
    // The label keeps to its 40 % of the row, so that a long one never runs under the input:
    // a smaller font first, and only then a shortened text.
    const QString caption = Lang::text(row.labelKey);
    const double labelWidth = row.rect.width() * 0.4 - 4;
    const TextObject::Style labelStyle =
        TextShortening::shrunkToWidth(caption, UiStyle::text(app(), textSize, Qt::gray), labelWidth, textSize * 0.7);
    auto *label = new TextObject(&view(), TextShortening::shortenToWidth(caption, labelStyle, labelWidth), labelStyle);
    label->setAnchor(0, 0.5);
    label->setPos(row.rect.left(), row.rect.center().y());

    // The user and password inputs leave room for the visibility button beside the password.
    const bool narrower = row.input == Input::User || row.input == Input::Password;
    const double boxWidth = row.rect.width() * 0.6 - (narrower ? row.rect.height() : 0);
    const QRectF box(row.rect.left() + row.rect.width() * 0.4, row.rect.top() + row.rect.height() * 0.1, boxWidth,
                     row.rect.height() * 0.8);
    auto *background = new RectObject(&view(), box.size());
    background->setAnchor(0, 0);
    background->setPos(box.topLeft());
    background->setFillColor(QColor(235, 235, 235));

    // The inputs start empty after every redraw; what was typed stays in the form record.
    std::unique_ptr<TextField> &field = m_fields.at(std::size_t(row.input));
    field = engine().textInput().createField(TextLines::Single, box.adjusted(3, 0, -3, 0));
    field->setFontSize(textSize);
    const bool secret = row.input != Input::User;
    if (secret && !m_values.passVisible)
        field->setInputKind(TextInputKind::Password);
    field->setEditingListener(
        [this, input = row.input, caption = Lang::text(row.labelKey), raw = field.get()](const EditingEvent &event) {
            if (event.phase == EditingPhase::Began && event.text == caption)
                raw->setText(QString());
            if (event.phase == EditingPhase::Editing)
                m_values.member(input) = event.text;
        });
    if (row.input == Input::Password)
        drawVisibilityButton(QRectF(box.right(), row.rect.top(), row.rect.height(), row.rect.height()));
}

void SignInOverlay::drawVisibilityButton(const QRectF &place)
{
    m_visibilityButton = place;
    auto *target = new RectObject(&view(), place.size());
    target->setAnchor(0, 0);
    target->setPos(place.topLeft());
    target->setFillColor(Qt::transparent);
    drawVisibilityIcon();
    target->setTouchHandler([this](const TouchEvent &event) {
        if (event.phase == TouchPhase::Ended && !isClosing())
            togglePasswordVisibility();
        return true;
    });
}

// handleBtnVisibilityEvent: the three password inputs show or hide what is typed, and the
// button shows the other image.
void SignInOverlay::togglePasswordVisibility()
{
    m_values.passVisible = !m_values.passVisible;
    for (const Input input : {Input::Password, Input::NewPassword, Input::ConfirmPassword}) {
        if (TextField *field = m_fields.at(std::size_t(input)).get())
            field->setInputKind(m_values.passVisible ? TextInputKind::Default : TextInputKind::Password);
    }
    // Drawn again whole, the inputs would lose what is typed in them: only the image changes.
    if (m_visibilityIcon)
        m_visibilityIcon->removeSelf();
    drawVisibilityIcon();
}

// ic_Password_Visibility_ON while the passwords are hidden, _OFF while they show.
void SignInOverlay::drawVisibilityIcon()
{
    const QString &image =
        m_values.passVisible ? app().settings.icPasswordVisibilityOff : app().settings.icPasswordVisibilityOn;
    auto *icon = new ImageObject(&view(), engine().directories().filePath(Directories::Base::Resource, image));
    icon->setSize(m_visibilityButton.size() * 0.7);
    icon->setPos(m_visibilityButton.center());
    m_visibilityIcon = icon;
}

void SignInOverlay::dropNativeWidgets()
{
    m_registration.dropInputs();
    for (std::unique_ptr<TextField> &field : m_fields) {
        if (field)
            field->releaseFocus();
        field.reset();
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
    callbacks().ask({Lang::text(titleKey), Lang::text(textKey), {Lang::text(QStringLiteral("action_accept"))}});
}

void SignInOverlay::pressButton()
{
    if (m_busy || isClosing())
        return;
    dropFocus();
    if (formKind() == SignInForm::Kind::ChangePassword)
        changePassword();
    else
        login();
}

void SignInOverlay::login()
{
    const QString user = m_values.user == QLatin1String(" ") ? QString() : m_values.user;
    if (!SignInForm::isTypedUser(user)) {
        alert(QStringLiteral("alert_title_login"), QStringLiteral("error_login_invalid_user"));
        return;
    }
    if (!SignInForm::isTypedPassword(m_values.pass)) {
        alert(QStringLiteral("alert_title_login"), QStringLiteral("error_login_invalid_password"));
        return;
    }
    checkPassword(user, Crypto::sha256Hex(m_values.pass), false);
}

void SignInOverlay::dropFocus()
{
    for (const std::unique_ptr<TextField> &field : m_fields) {
        if (field)
            field->releaseFocus();
    }
}

void SignInOverlay::checkPassword(const QString &userCode, const QString &passwordDigest, bool silent)
{
    m_busy = true;
    // A code that could name another folder of the edition never reaches the server.
    if (!StoredCredentials::isAcceptableUserCode(userCode)) {
        failCheck(QStringLiteral("error_login_invalid_user"));
        return;
    }
    // A remembered password is its digest; a typed one is first asked of the password file.
    using StoredCredentials::FileOrder;
    const std::optional<StoredCredentials::ServerCheck> check =
        askServer(userCode, passwordDigest, silent ? FileOrder::DigestFirst : FileOrder::PasswordFirst);
    if (!check)
        return;
    if (check->verdict != StoredCredentials::Verdict::Match) {
        failCheck(check->verdict == StoredCredentials::Verdict::Mismatch
                      ? QStringLiteral("error_login_invalid_password")
                      : QStringLiteral("error_login"));
        return;
    }
    m_previousUser = FileInfo::lastUser(engine().directories());
    if (silent)
        signIn(userCode);
    else
        askToRemember(userCode);
}

// The user's password files on the server; none when the network or the server does not
// answer, which is told as such (never as a wrong user): the remembered credentials stay and
// the form is usable.
std::optional<StoredCredentials::ServerCheck>
SignInOverlay::askServer(const QString &userCode, const QString &passwordDigest, StoredCredentials::FileOrder order)
{
    std::optional<StoredCredentials::ServerCheck> check;
    if (m_context.app.startup().checkInternet()) {
        check = StoredCredentials::verifyOnServer(m_context.app.startup().ftp(), app().settings.ftpFolder, userCode,
                                                  passwordDigest, order);
        if (check->verdict != StoredCredentials::Verdict::Unreachable)
            return check;
    }
    m_ftpSession.reset();
    alert(QStringLiteral("attention"), QStringLiteral("error_network_required"));
    m_busy = false;
    hideBusyIndicatorLater();
    if (!m_formDrawn)
        showForm();
    return std::nullopt;
}

void SignInOverlay::failCheck(const QString &textKey)
{
    m_ftpSession.reset();
    alert(QStringLiteral("alert_title_login"), textKey);
    StoredCredentials::remove(engine().directories());
    m_busy = false;
    hideBusyIndicatorLater();
    if (!m_formDrawn)
        showForm();
}

void SignInOverlay::hideBusyIndicatorLater()
{
    ActivityIndicator &busy = m_context.busy;
    callbacks().later(busyHideDelayMs, [&busy] { busy.setBusyIndicator(false); });
}

// The current password against the user's file, then the two uploads; the first that fails
// stops the change with its alert, and the form stays as it was.
void SignInOverlay::changePassword()
{
    if (const std::optional<QString> refusal =
            SignInForm::changeRefusal(m_values.pass, m_values.newpass, m_values.confirmpass)) {
        alert(QStringLiteral("alert_title_login"), *refusal);
        return;
    }
    const QString user = app().user == QLatin1String(" ") ? QString() : app().user;
    if (!StoredCredentials::isAcceptableUserCode(user)) {
        alert(QStringLiteral("alert_title_login"), QStringLiteral("error_login"));
        return;
    }
    m_busy = true;
    const std::optional<StoredCredentials::ServerCheck> check =
        askServer(user, Crypto::sha256Hex(m_values.pass), StoredCredentials::FileOrder::PasswordFirst);
    if (!check)
        return;
    if (check->verdict != StoredCredentials::Verdict::Match) {
        failCheck(check->verdict == StoredCredentials::Verdict::Mismatch
                      ? QStringLiteral("error_login_invalid_password")
                      : QStringLiteral("error_login"));
        return;
    }
    const PasswordChange::Request request{user,
                                          m_context.app.data().customer.codic_client,
                                          app().deviceId,
                                          app().settings.ftpFolder,
                                          m_values.newpass,
                                          check->answered};
    const Directories &directories = engine().directories();
    const FtpConnection ftp = m_context.app.startup().ftp();
    m_busy = false;
    if (!PasswordChange::sendToBackOffice(directories, ftp, request)
        || !PasswordChange::replacePasswordFile(directories, ftp, request)) {
        alert(QStringLiteral("alert_title_login"), QStringLiteral("error_login_password_change_failed"));
        return;
    }
    // The next start signs in silently with the new password, remembered or not before.
    if (const Status stored = StoredCredentials::store(directories, user, m_values.newpass); !stored)
        AppLog::debugPrint(QStringLiteral("validateuser"), QStringLiteral("canvipassword"), stored.failure().text);
    alert(QStringLiteral("alert_title_login"), QStringLiteral("confirmation_password_changed"));
    dropNativeWidgets();
    app().overlayShown = false;
    close(closeFadeMs);
}

void SignInOverlay::askToRemember(const QString &userCode)
{
    const Alert question{Lang::text(QStringLiteral("alert_title_login")),
                         Lang::text(QStringLiteral("request_confirmation_remmember_password")),
                         {Lang::text(QStringLiteral("action_cancel")), Lang::text(QStringLiteral("action_accept"))}};
    // The overlay stays busy until the answer: a second press of the login button does nothing.
    callbacks().ask(question, [this, userCode, password = m_values.pass](int button) {
        if (button == 1) {
            // Not being remembered only means typing the password next time: the sign-in goes on.
            if (const Status stored = StoredCredentials::store(engine().directories(), userCode, password); !stored)
                AppLog::debugPrint(QStringLiteral("validateuser"), QStringLiteral("remember"), stored.failure().text);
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
    if (!m_ftpSession)
        m_ftpSession = m_context.app.startup().shareFtpSession();
    m_busy = true;
    dropFocus();
    m_busyIndicator.show();
    // The transfers block the thread: the busy box is given a moment on screen first.
    callbacks().later(busyDelayMs, [this] {
        m_context.app.downloadChain().checkAndDownload(m_previousUser);
        finish();
    });
}

void SignInOverlay::finish()
{
    SalesContext &sales = m_context.app.sales();
    SignInCompletion::reloadRecords(sales, m_context.app.downloadChain().dataImported());
    // The statistics go again with the next timer's upload when this one fails.
    static_cast<void>(m_context.app.sendStatistics());
    SignInCompletion::openSession(sales, m_context.app.downloadChain().dataImported());
    m_busy = false;
    uploadDeviceToken();
    m_ftpSession.reset();
    m_finished = true;
    engine().idleTimer().keepAwake(false);
    hideBusyIndicatorLater();
    tellOfALostDataPackage();
    if (overSplash()) {
        // The change of scene closes the overlay, which is gone once the call returns.
        engine().scenes().gotoScene(SceneNames::home, {SceneEffect::CrossFade, 250, {}});
        return;
    }
    app().overlayShown = false;
    close(closeFadeMs);
}

// The customer goes on with the data the device had; a device that has none (the first
// sign-in) would show an empty catalogue without a word, and one whose data stayed old is told
// it is not up to date. A package the server has none of is no news to a device with data.
void SignInOverlay::tellOfALostDataPackage()
{
    using DataPackage = DownloadChain::DataPackage;
    const DataPackage outcome = m_context.app.downloadChain().dataPackageOutcome();
    if (outcome == DataPackage::NotWanted || outcome == DataPackage::Imported)
        return;
    if (m_context.app.data().articles.isEmpty())
        alert(QStringLiteral("attention"), QStringLiteral("error_catalogue_not_downloaded"));
    else if (outcome != DataPackage::Absent)
        alert(QStringLiteral("attention"), QStringLiteral("error_unable_to_update"));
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
    const QString user = m_values.user == QLatin1String(" ") ? QString() : m_values.user;
    if (!SignInForm::isTypedUser(user) || !StoredCredentials::isAcceptableUserCode(user)) {
        alert(QStringLiteral("alert_title_login"), QStringLiteral("error_login_invalid_user"));
        return;
    }
    const Status sent = ForgottenPassword::send(engine().directories(), m_context.app.startup().ftp(),
                                                app().settings.ftpFolder, user, m_context.app.startup().now());
    if (!sent)
        AppLog::debugPrint(QStringLiteral("validateuser"), QStringLiteral("EnviarOlvido"), sent.failure().text);
    callbacks().ask({app().settings.nomEmpresa,
                     Lang::text(sent ? QStringLiteral("confirmation_request_password_sended")
                                     : QStringLiteral("error_on_sending_password_request")),
                     {Lang::text(QStringLiteral("action_accept"))}});
}

void SignInOverlay::showTab(Tab tab)
{
    if (m_busy || isClosing())
        return;
    m_tab = tab;
    showForm();
}

// The registration rows under the tabs, and the panel fitted to them: as high as they are,
// at most the safe height less three bars, and then the form scrolls.
void SignInOverlay::drawRegistration(RectObject &panel)
{
    const QRectF safe = engine().stage().safeArea();
    const double bar = app().barHeight;
    const double formWidth = safe.width() * 0.6;
    const double formTop = safe.top() + 2 * bar + 3;
    const double maxPanel = safe.height() - 3 * bar;
    const QRectF frame(safe.center().x() - formWidth / 2, formTop, formWidth, maxPanel - (formTop - panel.y()));
    const double formHeight = m_registration.draw(view(), frame);
    panel.setSize(QSizeF(panel.size().width(), formHeight + (formTop - panel.y()) + 10));
}

void SignInOverlay::registered()
{
    if (overSplash()) {
        m_registration.reset();
        m_values = FormValues{};
        m_tab = Tab::Login;
        showForm();
        return;
    }
    dropNativeWidgets();
    app().overlayShown = false;
    close(closeFadeMs);
}

// The page replaces the scene beneath: the overlay closes with the change, and what was typed
// goes with it.
void SignInOverlay::openConditions()
{
    dropNativeWidgets();
    SceneManager &scenes = engine().scenes();
    scenes.removeHiddenScenes();
    scenes.gotoScene(SceneNames::aboutPanes,
                     {SceneEffect::SlideLeft, 150, AboutParams{QStringLiteral("about")}.toParams()});
}
