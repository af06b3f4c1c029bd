// The list kinds of the selection overlay: rows read at opening from the database (through
// the data layer's SelectionReads), a shared list or a parameter.

#include "ui/selection_kind.h"

#include "app/date_text.h"
#include "app/text_split.h"
#include "app/value_conversions.h"
#include "data/readers_units.h"
#include "data/selection_reads.h"
#include "engine/core/engine.h"
#include "engine/core/scene_manager.h"
#include "engine/core/timers.h"
#include "engine/display/text_object.h"
#include "engine/platform/alerts.h"
#include "lang/lang.h"
#include "modules/scene_names.h"
#include "modules/scene_params/promo_selector_params.h"
#include "sales/sales_numbers.h"
#include "ui/text_shortening.h"
#include "ui/ui_style.h"

namespace {

PopupResult emptyResult(const QString &tipo)
{
    return {tipo, QString(), QString()};
}

// "5", "infopreus" and "query": a centred frame of 70 % of the screen under the title bar,
// with a heading and a black line over the list. The frame ends eight bar heights above the
// screen's foot where that leaves room; on a short screen (a phone on its side) it still
// shows at least three rows, and the list scrolls inside it.
constexpr double headedListWidthShare = 0.7;

SelectionLayout headedListLayout(const SelectionContext &context, const QString &headingKey,
                                 const QList<SelectionRow> &rows)
{
    constexpr int leastRowsShown = 3;
    const QRectF safe = context.safe;
    const double bar = context.app.barHeight;
    const double width = safe.width() * headedListWidthShare;
    double rowHeight = 20;
    for (const SelectionRow &row : rows)
        rowHeight = std::max(rowHeight, row.height);
    const double lineY = safe.top() + 2 * bar;
    const double bottom = std::max(safe.bottom() - 7 * bar, lineY + 1 + leastRowsShown * rowHeight);
    SelectionLayout layout;
    layout.backdropAlpha = 0.4;
    layout.frame = QRectF(safe.center().x() - width / 2, safe.top() + bar, width, bottom - (safe.top() + bar));
    layout.heading = headingKey.isEmpty() ? QString() : Lang::text(headingKey);
    layout.headingY = safe.top() + 1.5 * bar;
    layout.rule = QRectF(layout.frame.left(), lineY, width, 1);
    layout.list = QRectF(layout.frame.left(), lineY + 1, width, layout.frame.bottom() - lineY - 1);
    layout.rowColours = RowColours::TableDefault;
    return layout;
}

SelectionRow textRow(const QString &text, double height, double fontSize)
{
    SelectionRow row;
    row.text = text;
    row.height = height;
    row.fontSize = fontSize;
    return row;
}

// "5": the customer's delivery addresses; the choice is "fiscal" or the address text, and a
// close without a choice still reports the kind with an empty value.
class DeliveryAddressList : public SelectionKind
{
public:
    QList<SelectionRow> rows(const SelectionContext &context) const override
    {
        // A long name and street wrap in a taller row rather than run past the list's edge.
        const double fontSize = UiStyle::rowTextSize(context.app);
        const double wrapWidth = context.safe.width() * headedListWidthShare - 2 * SelectionRow{}.textX;
        QList<SelectionRow> rows;
        for (const DeliveryAddress &address : context.data.deliveryAddresses) {
            const QString text = address.nom_entrega.isEmpty()
                ? address.dom_entrega
                : address.nom_entrega + QStringLiteral(" / ") + address.dom_entrega;
            const double height =
                TextObject::measureSize(text, UiStyle::text(context.app, fontSize), wrapWidth).height() + 6;
            SelectionRow row = textRow(text, std::max(20.0, height), fontSize);
            row.wrapWidth = wrapWidth;
            rows.append(row);
        }
        return rows;
    }
    SelectionLayout layout(const SelectionContext &context, const QList<SelectionRow> &rows) const override
    {
        return headedListLayout(context, QStringLiteral("nav_delivery_addresses"), rows);
    }
    SelectionChoice choose(SelectionContext &context, int row) override
    {
        const DeliveryAddress address = context.data.deliveryAddresses.value(row - 1);
        const QString value = address.id == fiscalAddressKind ? QString(fiscalAddressKind) : address.dom_entrega;
        // The entry's place goes with the street, so two addresses on one street stay apart.
        return {PopupResult{QStringLiteral("5"), value, QString::number(row - 1)}, true};
    }
    std::optional<PopupResult> preset(const SelectionContext &) const override
    {
        return emptyResult(QStringLiteral("5"));
    }
};

// "infopreus": an article's price tiers, read-only.
class PriceTierList : public SelectionKind
{
public:
    void read(SelectionContext &context) override
    {
        m_tiers = SelectionReads::priceTiers(context.app, context.data, context.params.filtro1);
    }
    // A tier whose end date would run past the panel's edge shows the date on a row of its
    // own under it.
    QList<SelectionRow> rows(const SelectionContext &context) const override
    {
        QList<SelectionRow> rows;
        const double size = UiStyle::rowTextSize(context.app);
        const double room = context.safe.width() * headedListWidthShare - 2 * SelectionRow().textX;
        for (const RowRecord &tier : m_tiers) {
            const QString price = tierText(tier, context.app.settings);
            const QString until = untilText(tier);
            const QString joined = until.isEmpty() ? price : price + QStringLiteral("    ") + until;
            if (TextObject::measureWidth(joined, UiStyle::text(context.app, size)) <= room) {
                rows.append(textRow(joined, 20, size));
                continue;
            }
            rows.append(textRow(price, 20, size));
            SelectionRow date = textRow(until, 20, size);
            date.textX = 2 * SelectionRow().textX;
            rows.append(date);
        }
        return rows;
    }
    SelectionLayout layout(const SelectionContext &context, const QList<SelectionRow> &rows) const override
    {
        SelectionLayout layout = headedListLayout(context, QStringLiteral("nav_price_scale"), rows);
        layout.rowColours = RowColours::WhitePressGrey;
        return layout;
    }
    SelectionChoice choose(SelectionContext &, int) override
    {
        return {emptyResult(QStringLiteral("infopreus")), true};
    }

    // "24.50 € from 10 Box": the price as the sales engine shows an amount, a blank between
    // every two words.
    static QString tierText(const RowRecord &tier, const CatalogueSettings &settings)
    {
        const double minimum = tier.number(QStringLiteral("cant_minima"));
        const QStringList words{
            SalesNumbers::formatNumber(SalesNumbers::Kind::Total, tier.value(QStringLiteral("preu")), settings),
            QStringLiteral("€"), Lang::text(QStringLiteral("common_from_to")),
            minimum == 0 ? QStringLiteral("1") : QString::asprintf("%.0f", minimum),
            Lang::unitName(tier.value(QStringLiteral("unidadmedida")))};
        return words.join(QLatin1Char(' '));
    }
    // "until 31/12/2030", or "" for a tier without an end date.
    static QString untilText(const RowRecord &tier)
    {
        const QString endDate = tier.text(QStringLiteral("fechafinal"));
        if (endDate.isEmpty())
            return {};
        return Lang::text(QStringLiteral("common_until_to")) + QLatin1Char(' ') + DateText::shownDate(endDate);
    }

private:
    QList<RowRecord> m_tiers;
};

// "promos": the promotion lines in force for an article (at most 10); a touch by a signed-in
// customer leads on to the promotion's product selector.
class PromotionList : public SelectionKind
{
public:
    static constexpr int maxShown = 10;
    static constexpr double width = 250;
    static constexpr double rowHeight = 25;

    void read(SelectionContext &context) override
    {
        // "Today" is the customer's local day, as in every other date rule of the app.
        const QString today = DateText::todayAsDatabaseDate();
        const QString article = context.params.filtro;
        m_lines = SelectionReads::promotionLinesInForce(context.app, context.data, article, today,
                                                        context.app.settings.bloquearVentaSinStock)
                      .mid(0, maxShown);
        m_description = SelectionReads::articleDescription(context.app, context.data, article);
    }
    QList<SelectionRow> rows(const SelectionContext &context) const override
    {
        QList<SelectionRow> rows;
        for (const RowRecord &line : m_lines)
            rows.append(
                textRow(line.text(QStringLiteral("desc_ampliada")), rowHeight, UiStyle::rowTextSize(context.app)));
        return rows;
    }
    SelectionLayout layout(const SelectionContext &context, const QList<SelectionRow> &rows) const override
    {
        const QRectF safe = context.safe;
        SelectionLayout layout;
        layout.backdropAlpha = 0.2;
        layout.strip = QRectF(safe.center().x() - width / 2, safe.top() + context.app.barHeight, width, 25);
        layout.stripColour = UiStyle::color(context.app.settings.colorBarra, 0.9);
        const QString title = Lang::format(QStringLiteral("nav_promotions_for_product_with_params"),
                                           {context.params.filtro, m_description});
        layout.stripText = TextShortening::shortenToWidth(title, UiStyle::text(context.app, 10), width - 20);
        layout.rule = QRectF(layout.strip->left(), layout.strip->bottom(), width, 1);
        const double listTop = layout.strip->bottom() + 1 + 10;
        const double listHeight = std::max(0.0, std::min(rowHeight * rows.size(), safe.bottom() - listTop));
        layout.list = QRectF(safe.center().x() - (width - 20) / 2, listTop, width - 20, listHeight);
        layout.frame = QRectF(layout.strip->left(), layout.strip->bottom() + 1, width, listHeight + 20);
        return layout;
    }
    SelectionChoice choose(SelectionContext &context, int row) override
    {
        if (!context.app.user.isEmpty() && row >= 1 && row <= m_lines.size())
            openSelector(context, m_lines[row - 1]);
        return {emptyResult(QStringLiteral("promos")), true};
    }

private:
    static void openSelector(SelectionContext &context, const RowRecord &line)
    {
        const QString code = line.text(QStringLiteral("CODIGO"));
        const QVariant lineNumber = line.value(QStringLiteral("CODIGO_LINEA"));
        Engine &engine = context.engine;
        const PromoSelectorParams params{code, lineNumber.toLongLong(), 0, std::nullopt};
        const auto goToSelector = [&engine, params] {
            engine.scenes().gotoScene(SceneNames::promotionSelector, {SceneEffect::SlideLeft, 250, params.toParams()});
        };
        if (!SelectionReads::cartHoldsPromotionLine(context.app, context.data, code, lineNumber)) {
            // Once this overlay has begun to close, so the scene change is not undone by it.
            engine.timers().performWithDelay(0, [goToSelector](const TimerEvent &) { goToSelector(); });
            return;
        }
        // The question outlives the overlay; it holds nothing of it.
        Alert question{line.text(QStringLiteral("DESCRIPCION")),
                       Lang::text(QStringLiteral("request_confirmation_edit_promotion_already_added")),
                       {Lang::text(QStringLiteral("action_yes")), Lang::text(QStringLiteral("action_no"))}};
        engine.alerts().show(question, [goToSelector](int button) {
            if (button == 0)
                goToSelector();
        });
    }

    QList<RowRecord> m_lines;
    QString m_description;
};

// "selectUM": the article's saleable units, the current one ticked; the choice is the unit's
// code with the article's code beside it. It cannot follow a change of screen size.
class UnitList : public SelectionKind
{
public:
    static constexpr double width = 150;
    static constexpr double rowHeight = 30;

    void read(SelectionContext &context) override
    {
        const QString article = context.params.article;
        m_baseUnit = SelectionReads::articleBaseUnit(context.app, context.data, article);
        m_units = UnitReaders::readSaleableUnits(context.app, context.data, article);
    }
    QList<SelectionRow> rows(const SelectionContext &context) const override
    {
        QList<SelectionRow> rows;
        for (const SaleableUnit &unit : m_units) {
            const QString &description = unit.descripcion;
            QString text = Lang::unitName(description);
            if (context.app.settings.mostrarEquivalenciaUMReposicion) {
                text += QStringLiteral(" (") + Values::valueText(unit.cantidad) + QStringLiteral(" ")
                    + Lang::unitName(m_baseUnit) + QStringLiteral(")");
            }
            SelectionRow row = textRow(text, rowHeight, 10);
            if (description.compare(context.params.curUMDesc, Qt::CaseInsensitive) == 0) {
                row.mark = QStringLiteral("images/checkmark-96.png");
                row.markRect = QRectF(140 - 20, (rowHeight - 20) / 2, 20, 20);
            }
            rows.append(row);
        }
        return rows;
    }
    SelectionLayout layout(const SelectionContext &context, const QList<SelectionRow> &rows) const override
    {
        SelectionLayout layout;
        layout.backdropAlpha = 0.2;
        layout.frame = QRectF(context.params.posX, context.params.posY, width, rowHeight * rows.size());
        layout.list = layout.frame;
        return layout;
    }
    SelectionChoice choose(SelectionContext &context, int row) override
    {
        const QString unit = m_units.value(row - 1).unidadmedida;
        return {PopupResult{QStringLiteral("selectUM"), unit, context.params.article}, true};
    }
    std::optional<PopupResult> resultOnResize() const override { return emptyResult(QString()); }

private:
    QVariant m_baseUnit;
    QList<SaleableUnit> m_units;
};

// "query": the records of an online inquiry's answer, the first two fields of each, under a
// heading row of the first record's field names. Read-only.
class InquiryAnswerList : public SelectionKind
{
public:
    struct Field
    {
        QString name;
        QString value;
    };
    using Record = QList<Field>;

    static QList<Record> parse(const QString &answer)
    {
        QList<Record> records;
        for (const QString &recordText : TextSplit::splitPieces(answer, QStringLiteral("@@"))) {
            Record record;
            for (const QString &fieldText : TextSplit::splitPieces(recordText, QStringLiteral(";"))) {
                const QStringList parts = TextSplit::splitPieces(fieldText, QStringLiteral("#"));
                record.append({parts.value(0), parts.value(1)});
            }
            records.append(record);
        }
        return records;
    }

    void read(SelectionContext &context) override { m_records = parse(context.params.valores); }
    QList<SelectionRow> rows(const SelectionContext &context) const override
    {
        QList<SelectionRow> rows;
        if (m_records.isEmpty())
            return rows;
        const double size = UiStyle::rowTextSize(context.app);
        const Record &first = m_records.first();
        SelectionRow heading = textRow(first.value(0).name, 25, size);
        heading.secondText = first.value(1).name;
        heading.colour = UiStyle::color(context.app.settings.colorAuxiliar1);
        rows.append(heading);
        for (const Record &record : m_records) {
            SelectionRow row = textRow(record.value(0).value, 20, size);
            row.secondText = record.value(1).value;
            rows.append(row);
        }
        return rows;
    }
    SelectionLayout layout(const SelectionContext &context, const QList<SelectionRow> &rows) const override
    {
        return headedListLayout(context, QStringLiteral("nav_online_inquiry"), rows);
    }
    SelectionChoice choose(SelectionContext &, int) override { return {emptyResult(QStringLiteral("query")), true}; }

private:
    QList<Record> m_records;
};

// Any other kind: an empty frame, closed by the backdrop.
class EmptyList : public SelectionKind
{
public:
    QList<SelectionRow> rows(const SelectionContext &) const override { return {}; }
    SelectionLayout layout(const SelectionContext &context, const QList<SelectionRow> &rows) const override
    {
        return headedListLayout(context, QString(), rows);
    }
    SelectionChoice choose(SelectionContext &, int) override { return {std::nullopt, true}; }
};

} // namespace

std::unique_ptr<SelectionKind> makeListKind(const QString &tipo)
{
    if (tipo == QLatin1String("5"))
        return std::make_unique<DeliveryAddressList>();
    if (tipo == QLatin1String("infopreus"))
        return std::make_unique<PriceTierList>();
    if (tipo == QLatin1String("promos"))
        return std::make_unique<PromotionList>();
    if (tipo == QLatin1String("selectUM"))
        return std::make_unique<UnitList>();
    if (tipo == QLatin1String("query"))
        return std::make_unique<InquiryAnswerList>();
    return std::make_unique<EmptyList>();
}
