#pragma once

#include "app/edition_hooks.h"
#include "app/edition_settings.h"
#include "engine/platform/device_info.h"
#include "engine/platform/directories.h"

#include <QHash>
#include <QList>
#include <QString>

#include <optional>

// The application's shared state: one AppState, created at start-up by the application
// object and handed by reference to every module (there is no global instance). Modules read
// and write its fields directly, on the event thread.
//
// It holds the edition settings, the edition hooks, the device facts and layout sizes, the
// session and the browsing state the screens share. The records that later layers fill (the
// customer, the cart header and lines, articles, coupons, the configuration row, the payment
// settings...) are not here: each of those layers keeps its own state object beside this one,
// so this layer knows nothing of their types.

// One view the catalogue offers: 1 list, 2 image grid, 3 replenishment, with its caption in
// the language that was current when the list was built.
struct CatalogueView
{
    int tipoCatalogo = 0;
    QString text;
    friend bool operator==(const CatalogueView &, const CatalogueView &) = default;
};

// The catalogue's stock filter switches.
struct CatalogueFilterSwitches
{
    bool changed = false;       // fcanvis: the catalogue must rebuild
    bool allArticles = true;    // ftodos
    bool availableOnly = false; // fdisponibles: available articles only
};

// The edition values of the settings that the agreed-products rules change for some
// customers, kept as loaded so that they can be restored. Present only when the rule is on.
struct SavedEditionValues
{
    std::optional<bool> ocultarAccesoCatalogoEntero;
    std::optional<bool> filtrarSiemprePorHabituales;
    std::optional<Colour> colorHabituales;
};

// The packages the next download chain is to fetch, one flag a package, set by the data-update
// checks and cleared by the chain as it tries each package.
struct DownloadFlags
{
    bool dataPackage = false;         // downSincro
    bool categoryImages = false;      // downCat
    bool featuredBanners = false;     // downDes
    bool carouselImages = false;      // downHig
    bool commercialDocuments = false; // downDoc
    bool couponImages = false;        // downCup
    bool productTypeImages = false;   // downTipPro

    bool any() const
    {
        return dataPackage || categoryImages || featuredBanners || carouselImages || commercialDocuments || couponImages
            || productTypeImages;
    }
    friend bool operator==(const DownloadFlags &, const DownloadFlags &) = default;
};

struct AppState
{
    EditionSettings settings;
    EditionHooks hooks;
    SavedEditionValues savedEditionValues;
    QList<CatalogueView> catalogueViews;

    // Start-up.
    bool validVersion = false;   // the running version may be used
    bool offerSignIn = true;     // menuShowReg: home may still invite an anonymous user to sign in
    bool existHighlights = true; // home highlights exist

    // Device facts (applyDeviceFacts).
    bool systemIsSimulator = false; // a development run, never the desktop app itself
    QString deviceId;               // iddevice
    QString platform;               // "android", "ios", "linux", ...
    bool isIpad = false;            // esIpad
    bool isPhone = false;           // esTelf: an iPhone
    bool isLongScreen = false;      // adjustNavBar
    bool isTallTablet = false;      // tabletHight
    QString productCode;            // "331" on Android, "330" elsewhere
    QString pathSlash = QStringLiteral("/");

    // Layout.
    double originX = 0; // safe-area origin and centre, set by the screen metrics
    double originY = 0;
    double centerX = 0;
    double centerY = 0;
    double left = 0;           // left inset
    int buttonSize = 20;       // sizeButton
    int barHeight = 30;        // HeightBar
    int actionButtonSize = 25; // sizeButtonAction
    QString theme = QStringLiteral("ios");
    QString fontRegular = QStringLiteral("NirmalaS");
    QString fontBold = QStringLiteral("NirmalaB");
    int menuTextSize = 16;
    int titleTextSize = 18;
    int largeTextSize = 20;
    QString lastOrientation;

    // Storage (applyStorageLocations): the engine's directories, and two paths in them.
    Directories directories;
    QString cacheDirectory; // directoriCache: the caches directory
    QString databasePath;   // pathDB: "database/trestal.sqlite" in the caches directory

    // Data-update checks on resume.
    int checkUpdatesMaxSeconds = 300;
    qint64 checkUpdatesDate = 0; // seconds since 1970 of the last check
    DownloadFlags downloadFlags;
    // From the start of the data package's download until it is imported or the chain ends;
    // home keeps the history and receipts closed meanwhile.
    bool downloading = false;

    // Session.
    QString user;    // usuario: signed-in user code; "" while nobody is signed in
    QString session; // fourteen digits, year to second; "" before sign-in
    // The registration form's extra fields ("cliente.json"), by field id: what was typed or
    // chosen lasts the run, not only while the sign-in overlay is open.
    QHash<QString, QString> registrationExtraValues;

    // Overlays and browsing.
    bool overlayShown = false;   // esOverlay
    QString categoryFilter;      // filtreCategoria
    bool habitualFilter = false; // filtreHabitual
    QString searchText;          // valorSearch
    QString searchKind;          // tipoSearch
    QString selectedCategory;    // selectedCategoria
    double tableViewPosition = 0;
    CatalogueFilterSwitches filterSwitches; // valoresFiltro

    // Cart and order.
    bool stockChecked = false; // stockRevisado
    int lastLineId = 0;        // linDoc: last cart line id handed out
    QString orderNumber;       // numPedido, num_Pedido

    // Presence flags the configuration reader sets.
    bool hasCommercialDocuments = false; // hihaDocCom: DOCUMENTOSCOMERCIALES has rows
    bool hasQuantityPrices = false;      // tarixCant: a tarixprodu row with a minimum quantity
    bool hasQuantityDiscounts = false;   // dtoxCant: a descxclixpro row with a minimum quantity

    // Date pickers (applyCalendar): the current year minus 50, and the hundred years after it.
    int pickerBaseYear = 0; // currYear
    QList<int> years;
};

// The start-up's defaults that depend on the run: device facts, storage paths, calendar and
// the debug output (AppLog's switch, the one record of whether this is a debug run).
// Settings are loaded separately (loadEditionConfiguration).
void initialiseAppState(AppState &state, const DeviceInfo &device, const Directories &directories, int currentYear);

void applyDeviceFacts(AppState &state, const DeviceInfo &device);
void applyStorageLocations(AppState &state, const Directories &directories);
void applyCalendar(AppState &state, int currentYear);
// Debug output is on only in the simulator.
void applyDebugOutput(const AppState &state);
