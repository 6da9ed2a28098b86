// The cost calculation page of the article form.
#include "articles/fertigung/fartikelkostenkalkulation.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "articles/fertigung/stueckkosten.h"
#include "core/forms/fensterbau.h"
#include "core/launcher/formularstarter.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"

using fensterbau::benannt;

namespace {

// The result is stored with the part number cell of each tree node. The match is exact, so "T"
// gives 5, while "t", an empty type or any unlisted letter falls back to 8; baumLesen trims the
// type beforehand, since a padded "T " would also end at 8.
int bildNachTyp(const QString& typ)
{
    static const QHash<QString, int> bilder{{QStringLiteral("B"), 1}, {QStringLiteral("E"), 2}, {QStringLiteral("K"), 3},
                                            {QStringLiteral("M"), 4}, {QStringLiteral("T"), 5}, {QStringLiteral("P"), 6},
                                            {QStringLiteral("D"), 7}};
    return bilder.value(typ, 8);
}

} // namespace

// Builds the widgets and prepares the query, but reads nothing: data arrives only through _Laden,
// which runs baumLesen.
TFArtikel_Kostenkalkulation::TFArtikel_Kostenkalkulation(QWidget* owner) : mv::vcl::Form(owner)
{
    setObjectName(QStringLiteral("FArtikel_Kostenkalkulation"));
    ta_Lesen = fensterbau::transaktion(this, "ta_Lesen");
    qry_KostKalk = benannt(new mv::db::Query(this), "qry_KostKalk");
    qry_KostKalk->setTransaction(ta_Lesen);
    // baumLesen fetches these columns by name and binds cArtikelNr on each load, so a renamed
    // column or parameter has to change in both places.
    qry_KostKalk->setSql(QStringLiteral(
        "select kgt.OILFDNR, kgt.OIPARENT_LFDNR, kgt.OCTEILENUMMER, kgt.OCTEILEBEZ, kgt.ODMENGE, kgt.OCTYP, "
        "kgt.ODMATKOSTEN, kgt.ODFERTKOSTEN, kgt.ODRUESTKOSTEN, kgt.ODGESAMTKOSTEN from "
        "KOSTKALK_GET_TEILEKOSTEN(:cArtikelNr) kgt"));
    fensterbau::anbinden({ta_Lesen}, {qry_KostKalk});

    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    tv_KostKalk = benannt(new QTreeWidget(this), "tv_KostKalk");
    tv_KostKalk->setHeaderLabels({QStringLiteral("Teilenummer"), QStringLiteral("Teilebezeichnung"),
                                  QStringLiteral("Menge"), QStringLiteral("Rüstkosten"),
                                  QStringLiteral("Materialkosten"), QStringLiteral("Fertigungskosten"),
                                  QStringLiteral("Gesamtkosten"), QStringLiteral("TYP"), QStringLiteral("LFDNR"),
                                  QStringLiteral("PARENT_LFDNR")});
    // Hidden, yet still filled: _Knoten_Doppelklick reads the type from its cell to tell material
    // from articles.
    for (int s : {spTyp, spLfdNr, spParent})
        tv_KostKalk->setColumnHidden(s, true);
    tv_KostKalk->header()->resizeSection(spTeilenummer, 200);
    tv_KostKalk->header()->resizeSection(spBezeichnung, 240);
    l->addWidget(tv_KostKalk, 1);

    pnl_Stueckkosten = benannt(new QGroupBox(QStringLiteral("Stückkosten"), this), "pnl_Stueckkosten");
    auto* g = new QGridLayout(pnl_Stueckkosten);
    g->addWidget(new QLabel(QStringLiteral("Losgröße"), pnl_Stueckkosten), 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Kosten pro Stück"), pnl_Stueckkosten), 0, 2);
    // Addresses of the member pointers, so that one loop can create the three rows and still
    // assign the named members that _Kosten_Berechnen uses.
    QLineEdit** lose[] = {&edt_Losgroesse1, &edt_Losgroesse2, &edt_Losgroesse3};
    QLabel** kosten[] = {&lbl_Kosten1, &lbl_Kosten2, &lbl_Kosten3};
    // The same lot sizes as the numbers 1, 10 and 100 that _Kosten_Berechnen passes along; keep
    // both lists in step.
    const char* vorgaben[] = {"1,00", "10,00", "100,00"};
    for (int i = 0; i < 3; ++i) {
        *lose[i] = new QLineEdit(QString::fromLatin1(vorgaben[i]), pnl_Stueckkosten);
        (*lose[i])->setObjectName(QStringLiteral("edt_Losgroesse%1").arg(i + 1));
        (*lose[i])->setAlignment(Qt::AlignRight);
        *kosten[i] = new QLabel(QStringLiteral("0,00"), pnl_Stueckkosten);
        (*kosten[i])->setObjectName(QStringLiteral("lbl_Kosten%1").arg(i + 1));
        (*kosten[i])->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // Row 0 holds the headings, so lot i goes to row i + 1 and the button follows in row 4.
        g->addWidget(*lose[i], i + 1, 1);
        g->addWidget(*kosten[i], i + 1, 2);
    }
    btn_Berechnen = mv::vcl::button(pnl_Stueckkosten, QStringLiteral("btn_Berechnen"), QStringLiteral("Berechnen"));
    g->addWidget(btn_Berechnen, 4, 2);
    l->addWidget(pnl_Stueckkosten);

    connect(btn_Berechnen, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { _Kosten_Berechnen(); }); });
    connect(tv_KostKalk, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* k) { mv::vcl::guarded([this, k] { _Knoten_Gewaehlt(k); }); });
    connect(tv_KostKalk, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* k) { mv::vcl::guarded([this, k] { _Knoten_Doppelklick(k); }); });
}

TFArtikel_Kostenkalkulation::~TFArtikel_Kostenkalkulation()
{
    // An exception leaving a destructor would terminate the program, so a failing close is
    // swallowed. The query is closed before its transaction is finished.
    try {
        qry_KostKalk->close();
    } catch (...) {
    }
    fensterbau::abschliessen(ta_Lesen);
}

void TFArtikel_Kostenkalkulation::_Laden(const QString& artikelNr, QObject*, const QVariantMap&)
{
    // Without an article number only the query is closed; ArtikelNr and the tree keep their
    // previous content.
    if (artikelNr.trimmed().isEmpty()) {
        qry_KostKalk->close();
        return;
    }
    ArtikelNr = artikelNr;
    // An empty or failed read never reaches _Knoten_Gewaehlt, so without this reset the title
    // would still name a part of the previous article.
    pnl_Stueckkosten->setTitle(QStringLiteral("Stückkosten"));
    baumLesen();
}

// Turns the flat rows of the procedure into a tree in a single pass, then selects the first
// top-level node so that the unit costs are filled at once.
void TFArtikel_Kostenkalkulation::baumLesen()
{
    tv_KostKalk->clear();
    // clear() has deleted the items, so the remembered node would dangle. It stays null until
    // _Knoten_Gewaehlt sets it after a successful read.
    m_knoten = nullptr;
    QHash<int, QTreeWidgetItem*> knoten;
    try {
        qry_KostKalk->close();
        // The transaction is not ended after reading; a later load reuses it if it is still
        // active.
        if (!ta_Lesen->active())
            ta_Lesen->start();
        qry_KostKalk->paramByName(QStringLiteral("cArtikelNr")).setAsString(ArtikelNr);
        qry_KostKalk->open();
        for (; !qry_KostKalk->eof(); qry_KostKalk->next()) {
            const int lfd = qry_KostKalk->fieldByName(QStringLiteral("OILFDNR")).asInteger();
            const int parent = qry_KostKalk->fieldByName(QStringLiteral("OIPARENT_LFDNR")).asInteger();
            // A parent has to arrive before its children. Row 1 with parent 0 finds no entry and
            // becomes a top-level node; row 2 with parent 1 is then hung below it. A row whose
            // parent is unknown so far also lands at the top level.
            QTreeWidgetItem* oben = knoten.value(parent);
            auto* k = oben ? new QTreeWidgetItem(oben) : new QTreeWidgetItem(tv_KostKalk);
            const QString typ = qry_KostKalk->fieldByName(QStringLiteral("OCTYP")).asString().trimmed();
            k->setText(spTeilenummer, qry_KostKalk->fieldByName(QStringLiteral("OCTEILENUMMER")).asString().trimmed());
            k->setText(spBezeichnung, qry_KostKalk->fieldByName(QStringLiteral("OCTEILEBEZ")).asString());
            const std::pair<Spalte, const char*> zahlen[] = {{spMenge, "ODMENGE"},
                                                             {spRuest, "ODRUESTKOSTEN"},
                                                             {spMaterial, "ODMATKOSTEN"},
                                                             {spFertigung, "ODFERTKOSTEN"},
                                                             {spGesamt, "ODGESAMTKOSTEN"}};
            for (const auto& [spalte, feld] : zahlen) {
                // The formatted text is more than display: _Kosten_Berechnen takes setup and total
                // costs back from these cells, so the format must stay one that kostenProStueck
                // can read.
                k->setText(spalte, stueckkosten::text(qry_KostKalk->fieldByName(QLatin1String(feld)).asDouble()));
                k->setTextAlignment(spalte, Qt::AlignRight | Qt::AlignVCenter);
            }
            k->setText(spTyp, typ);
            k->setText(spLfdNr, QString::number(lfd));
            k->setText(spParent, QString::number(parent));
            k->setData(spTeilenummer, Qt::UserRole, bildNachTyp(typ));
            // Registered for the rows that follow. Should a number occur twice, both nodes remain
            // in the tree, but later children go to the newer one.
            knoten.insert(lfd, k);
        }
        qry_KostKalk->close();
    } catch (const std::exception&) {
        // a failing procedure leaves an empty tree, without a message
        tv_KostKalk->clear();
        return;
    }
    tv_KostKalk->expandAll();
    if (tv_KostKalk->topLevelItemCount() > 0) {
        tv_KostKalk->setCurrentItem(tv_KostKalk->topLevelItem(0));
        // Setting the current item does not emit itemClicked, so the selection handler is called
        // directly.
        _Knoten_Gewaehlt(tv_KostKalk->topLevelItem(0));
    }
}

// Accepts null: the costs then stay at the zeros set first, because _Kosten_Berechnen returns
// without a node, and the title loses its part number.
void TFArtikel_Kostenkalkulation::_Knoten_Gewaehlt(QTreeWidgetItem* Knoten)
{
    for (QLabel* k : {lbl_Kosten1, lbl_Kosten2, lbl_Kosten3})
        k->setText(QStringLiteral("0,00"));
    m_knoten = Knoten;
    const QString teil = Knoten ? Knoten->text(spTeilenummer) : QString();
    pnl_Stueckkosten->setTitle(teil.isEmpty() ? QStringLiteral("Stückkosten")
                                              : QStringLiteral("Stückkosten für Teilenummer \"") + teil
                                                    + QLatin1Char('"'));
    _Kosten_Berechnen();
}

// Runs from the button and after every node selection, always for the node in m_knoten and the lot
// sizes now in the edits.
void TFArtikel_Kostenkalkulation::_Kosten_Berechnen()
{
    if (!m_knoten)
        return;
    const QString r = m_knoten->text(spRuest);
    const QString g = m_knoten->text(spGesamt);
    const std::tuple<QLineEdit*, QLabel*, int> felder[] = {
        {edt_Losgroesse1, lbl_Kosten1, 1}, {edt_Losgroesse2, lbl_Kosten2, 10}, {edt_Losgroesse3, lbl_Kosten3, 100}};
    for (const auto& [los, kosten, vorgabe] : felder) {
        const auto e = stueckkosten::kostenProStueck(r, g, los->text(), vorgabe);
        // The lot size may come back as different text. It is written only then, since setText
        // moves the cursor and clears the undo history of the edit.
        if (e.Losgroesse != los->text())
            los->setText(e.Losgroesse);
        kosten->setText(e.KostenProStueck);
    }
}

// The order of the checks matters: no part number, then the article already open, then material,
// and everything else opens as an article.
void TFArtikel_Kostenkalkulation::_Knoten_Doppelklick(QTreeWidgetItem* Knoten)
{
    const QString teil = Knoten ? Knoten->text(spTeilenummer).trimmed() : QString();
    if (teil.isEmpty()) {
        mv::vcl::messageDlg(QStringLiteral("Bitte wählen Sie ein Stücklistenteil."), mv::vcl::MsgType::Information,
                            mv::vcl::mbOK);
        return;
    }
    // Ignores case and outer blanks, so "ab-12" counts as the open article "AB-12 ".
    if (teil.compare(ArtikelNr.trimmed(), Qt::CaseInsensitive) == 0) {
        mv::vcl::messageDlg(QStringLiteral("Das Hauptteil der Stückliste ist bereits geöffnet."),
                            mv::vcl::MsgType::Information, mv::vcl::mbOK);
        return;
    }
    // a material node opens the material form
    if (Knoten->text(spTyp) == QLatin1String("M")) {
        // Material numbers are taken as integers; text that is no number would arrive as 0.
        _Material_Oeffnen(teil.toInt());
        return;
    }
    // Passes the top-level window around this page as owner, not the page itself.
    _Artikel_Oeffnen_Mit_Owner(window(), teil, 20, 20);
}
