// The delivery-note position overview: the list, its filters and colours,
// the shipping costs of the highlighted note and the hand-over to invoices.
#include "shipping/lieferpos/fliefuebersicht.h"

#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

#include <QMenu>
#include <QTreeWidget>
#include <tuple>

#include "admin/basisdaten/gruppenbaum.h"
#include "articles/daten/dataartikel.h"
#include "components/grid/datalink.h"
#include "components/grid/dbgrid.h"
#include "components/validation/qvccontrols.h"
#include "core/data/dataglobal.h"
#include "core/data/transaktionswaechter.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/forms/fensterbau.h"
#include "core/forms/knopfzeile.h"
#include "core/globals.h"
#include "core/launcher/formuebergabe.h"
#include "core/launcher/bereichszugriff.h"
#include "core/launcher/formularregister.h"
#include "core/launcher/formularstarter.h"
#include "core/schnittstellen/rechnungsanlage.h"
#include "core/schnittstellen/schnittstellen.h"
#include "core/services/shellziel.h"
#include "core/data/datenzugriff.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/vcl/form.h"
#include "platform/vcl/messages.h"
#include "shipping/lieferschein/rechnungsuebergabe.h"
#include "core/forms/fehlermeldung.h"

using namespace datenzugriff;

namespace {

// the positions with the order position they deliver and both values
const char* const kLiefUebersichtSelect =
    "Select \r  L.LIEFSCHNR, L.KUNDENR, L.DRUCKDATUM, L.VERSANDDATUM, \r  P.NUMMER, P.LIEFERSCHEINNR, "
    "P.LIEFERSCHEINPOS, P.AUFTRAGNR, \r  P.POS, P.LMENGE, P.BERECHNET, P.ARTIKELNR, P.ARTIKELBEZ, \r  (P.LMENGE * "
    "A.EINZELPREIS / nullif(A.PREISMENGE, 0)) As LIEFERWERT, \r  A.BMENGE, A.LIEFMENGE, A.EINZELPREIS, A.REKLAMATION, "
    "\r  A.LIEFERKZ, K.KUNDENNR, K.SUCHNAME, \r  S.AUFTRAGTYP, AGBP.BESTELLWERT, AGG.OGESAMTPREIS as Artikelwert, \r  "
    "Case Round(Round(AGBP.BESTELLWERT, 2) - Round(AGG.OGESAMTPREIS, 2), 0) \r    When 0 Then 'J' \r    Else 'N' \r  "
    "End As PREIS_OK \rFrom LIEFPOS P \rJoin LIEFKOPF L On (L.LIEFSCHNR = P.LIEFERSCHEINNR) \rJoin KUNDEN K On "
    "(L.KUNDENR = K.KUNDENNR) \rLeft Outer Join AUFPOS A On (A.AUFTRAGNR = P.AUFTRAGNR And P.POS = A.AUFPOS And "
    "A.PREISART = 'A') \rLeft Outer Join AUFSTAMM S On (S.AUFTRAGNR = A.AUFTRAGNR) \rLeft Outer Join "
    "AUFPOS_GET_BESTELLWERT_POS(P.AUFTRAGNR, P.POS) AGBP On (1 = 1) \rLeft Outer Join "
    "ART_GET_GESAMTPREIS(P.ARTIKELNR, L.KUNDENR, A.liefmenge, S.BESTDATUM) AGG On (1 = 1) "
    // the article for the article-group filter (one row per position: the
    // article number is the key)
    " Left Outer Join ARTIKEL ART On (ART.ARTIKELNR = P.ARTIKELNR) ";

// The order of the entries matters: Bedingungen evaluates these boxes by index and not by text, so
// a new entry in the middle would shift the filters.
QComboBox* uebersichtAuswahl(QWidget* eltern, const char* name, const QStringList& eintraege, int vorgabe)
{
    auto* c = new QComboBox(eltern);
    c->setObjectName(QLatin1String(name));
    c->addItems(eintraege);
    c->setCurrentIndex(vorgabe);
    return c;
}

// Yellow marks the rows of the highlighted delivery note; green and red show the result of a check
// in a single cell.
const QColor kNotizGelb(255, 255, 128);
const QColor kHellGruen(204, 255, 204);
const QColor kHellRot(255, 196, 196);

} // namespace

// Builds the list first, then the filters, buttons and context menu around it, and last the grid's
// handlers. Bedingungen later reads the filter widgets made here without testing for null, so all
// of them have to exist before the list is queried.
TFLiefUebersicht::TFLiefUebersicht(QWidget* owner) : TFListenfenster(owner)
{
    Liste_Einrichten(QStringLiteral("TFLiefUebersicht"),
                     QStringLiteral("Übersicht Lieferscheinpositionen (Lieferscheine an Kunde)"));
    setCaption(QStringLiteral("Übersicht der Lieferscheinpositionen"));
    resize(1300, 750);
    // The aliases L, P, A, K and ART from the select are used here, in the sort orders and in
    // Bedingungen; renaming one means changing all these places.
    Abfrage_Setzen(QLatin1String(kLiefUebersichtSelect), QStringLiteral("P.NUMMER > 0 And P.POS_KZ = 'A'"));
    // NUMMER identifies a position, not a delivery note, so several rows can share one
    // LIEFERSCHEINNR.
    Schluessel_Setzen(QString(), QStringLiteral("NUMMER"));
    // "Drucken": the listed (or marked) positions in the report of group
    // "RGLieferscheinübersicht Kunde"
    Berichte_Setzen({QStringLiteral("LieferscheineUebersicht;1")});
    // The columns whose captions end in an asterisk are the four that _Verzweigen can open a form
    // for when their title is clicked. Keep the captions and that method in step.
    Spalte(QStringLiteral("LIEFERSCHEINNR"), QStringLiteral("Lieferschein~Nummer *"));
    Spalte(QStringLiteral("LIEFERSCHEINPOS"), QStringLiteral("Lieferschein~Pos."));
    Spalte(QStringLiteral("DRUCKDATUM"), QStringLiteral("Druck-~datum"));
    Spalte(QStringLiteral("VERSANDDATUM"), QStringLiteral("Versand-~datum"));
    Spalte(QStringLiteral("KUNDENNR"), QStringLiteral("Kunde~Nummer *"));
    Spalte(QStringLiteral("SUCHNAME"), QStringLiteral("Suchname"));
    Spalte(QStringLiteral("AUFTRAGNR"), QStringLiteral("Auftrag~Nummer *"));
    Spalte(QStringLiteral("POS"), QStringLiteral("Auftrag~Pos."));
    Spalte(QStringLiteral("AUFTRAGTYP"), QStringLiteral("Typ"));
    Spalte(QStringLiteral("BMENGE"), QStringLiteral("bestellt"));
    Spalte(QStringLiteral("LIEFMENGE"), QStringLiteral("geliefert"));
    Spalte(QStringLiteral("LIEFERKZ"), QStringLiteral("Vollständig~Geliefert"));
    Spalte(QStringLiteral("ARTIKELNR"), QStringLiteral("Artikel~Nummer *"));
    Spalte(QStringLiteral("ARTIKELBEZ"), QStringLiteral("Bezeichnung"), 30);
    Spalte(QStringLiteral("LMENGE"), QStringLiteral("Liefermenge"), Summe);
    // The value is the delivered quantity times the price per price unit: 250 pieces at 8.00 per
    // 100 give 20.00. With a PREISMENGE of 0 the nullif makes the value null instead of causing a
    // division by zero.
    Spalte(QStringLiteral("LIEFERWERT"), QStringLiteral("Wert"), Summe);
    Spalte(QStringLiteral("BERECHNET"), QStringLiteral("Berechnet"));
    Spalte(QStringLiteral("BESTELLWERT"), QStringLiteral("Wert~Auftrag"));
    Spalte(QStringLiteral("ARTIKELWERT"), QStringLiteral("Wert~Artikel"));
    m_artikel = Filter(QStringLiteral("Artikelnummer%"), QStringLiteral("P.ARTIKELNR"));
    m_artikel->setObjectName(QStringLiteral("edArtikelNr"));
    Sortierung(QStringLiteral("Lieferscheinnummer"), QStringLiteral("P.LIEFERSCHEINNR, P.LIEFERSCHEINPOS"));
    Sortierung(QStringLiteral("Lieferschein-Position"), QStringLiteral("P.LIEFERSCHEINPOS"));
    Sortierung(QStringLiteral("Kunde"), QStringLiteral("K.SUCHNAME"));
    Sortierung(QStringLiteral("Druckdatum"), QStringLiteral("L.DRUCKDATUM"));
    Sortierung(QStringLiteral("Versanddatum"), QStringLiteral("L.VERSANDDATUM"));
    Sortierung(QStringLiteral("Artikelnummer"), QStringLiteral("P.ARTIKELNR"));
    // LIEFERWERT is computed in the select and belongs to no table, hence no alias prefix.
    Sortierung(QStringLiteral("Lieferwert"), QStringLiteral("LIEFERWERT"));

    edKundenNr = fensterbau::benannt(new QLineEdit(this), "edKundenNr");
    edKundenNr->setPlaceholderText(QStringLiteral("Kunde"));
    // Allows digits only, but any number of them, so Bedingungen still has to deal with a number
    // too large for an int.
    edKundenNr->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edKundenNr));
    edVersandVon = fensterbau::datumsfeld(this, "edVersandVon");
    edVersandBis = fensterbau::datumsfeld(this, "edVersandBis");
    edDruckVon = fensterbau::datumsfeld(this, "edDruckVon");
    edDruckBis = fensterbau::datumsfeld(this, "edDruckBis");
    // Starts on "nein", so the first real query lists positions that are not yet invoiced.
    cbBerechnet = uebersichtAuswahl(this, "cbBerechnet",
                                    {QStringLiteral("egal"), QStringLiteral("ja"), QStringLiteral("nein")}, 2);
    tv_Warengruppe = fensterbau::benannt(new QTreeWidget(this), "tv_Warengruppe");
    tv_Warengruppe->setHeaderLabel(QStringLiteral("Warengruppe"));
    tv_Warengruppe->setMaximumHeight(90);
    tv_Warengruppe->setMaximumWidth(220);
    // Without _dataArtikel the tree gets no groups and the window still opens, just with the
    // "(alle)" entry.
    if (_dataArtikel)
        _Ergebnis_Zeigen(_dataArtikel->_Warengruppen_Baum_Fuellen(tv_Warengruppe), QStringLiteral("T_dataBasisdaten._Gruppenbaum_Fuellen()"));
    // choosing no group again: the first entry
    tv_Warengruppe->insertTopLevelItem(0, new QTreeWidgetItem(QStringList{QStringLiteral("(alle)")}));
    // Connected only after the tree is filled, so changes of the current item during filling do
    // not reach _Warengruppe_Waehlen. The lambda takes just the new item; Qt drops the signal's
    // second argument.
    connect(tv_Warengruppe, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* k) { _Warengruppe_Waehlen(k); });
    cbLieferstatus = uebersichtAuswahl(
        this, "cbLieferstatus",
        {QStringLiteral("egal"), QStringLiteral("vollständig geliefert"), QStringLiteral("teilweise geliefert")}, 0);
    // two rows, so that "Aktualisieren" at the end of the first stays on a
    // small screen
    int i = 0;
    // The running index puts these widgets in front of whatever the filter bar already holds. The
    // list type is spelled out because labels, line edit and date fields have different pointer
    // types.
    for (QWidget* w : std::initializer_list<QWidget*>{
             new QLabel(QStringLiteral("Kunde"), this), edKundenNr, new QLabel(QStringLiteral("Versanddatum\r\nvon"), this),
             edVersandVon, new QLabel(QStringLiteral("bis"), this), edVersandBis})
        Filterleiste()->insertWidget(i++, w);
    QBoxLayout* zweite = Filterzeile_Neu();
    for (QWidget* w : std::initializer_list<QWidget*>{
             new QLabel(QStringLiteral("Lieferschein-\r\ndatum von"), this), edDruckVon,
             new QLabel(QStringLiteral("bis"), this), edDruckBis,
             new QLabel(QStringLiteral("Lieferschein\r\nberechnet"), this), cbBerechnet,
             new QLabel(QStringLiteral("Auftrag \r\nLieferstatus"), this), cbLieferstatus, tv_Warengruppe})
        zweite->addWidget(w);
    // The stretch takes up the spare width, so the filters stay together at the left.
    zweite->addStretch();

    BtRechnung = fensterbau::knopf(this, "BtRechnung", QStringLiteral("Rechnung erzeugen"));
    BtRechnungen = fensterbau::knopf(this, "BtRechnungen", QStringLiteral("Alle Rechnungen zum Lieferschein anzeigen"));
    // Fixed positions 0, 1 and, further down, 2 place both buttons and the cost box ahead of the
    // existing buttons.
    Knopfleiste()->insertWidget(0, BtRechnung);
    Knopfleiste()->insertWidget(1, BtRechnungen);
    connect(BtRechnung, &QPushButton::clicked, this, [this] { BtRechnungClick(); });
    connect(BtRechnungen, &QPushButton::clicked, this, [this] { BtRechnungenClick(); });

    mem_Zusatzkosten = fensterbau::benannt(new QPlainTextEdit(this), "mem_Zusatzkosten");
    mem_Zusatzkosten->setReadOnly(true);
    mem_Zusatzkosten->setMaximumHeight(90);
    // This text is shown only until a delivery note is highlighted; _Zeile_Gewechselt then
    // replaces it with that note's costs.
    mem_Zusatzkosten->setPlainText(QStringLiteral("Zusatzkosten die im \r\nLieferschein hinterlegt wurden, \r\nwerden hier "
                                                  "dargestellt und \r\nbeim Erzeugen der Rechnung \r\nhinzugefügt.\r\n"));
    mem_Zusatzkosten->setToolTip(QStringLiteral("Hier wird der Preis im Auftrag \r\nmit dem Preis im Artikelstamm\r\n"
                                                "verglichen. Zusätzlich werden\r\ndie Versandkosten aus dem \r\n"
                                                "Lieferschein dargestellt."));
    Knopfleiste()->insertWidget(2, mem_Zusatzkosten);

    // the context menu: a new invoice, the forms of the row, unmarking
    auto* menue = new QMenu(this);
    menue->setObjectName(QStringLiteral("pm_Liste"));
    mi_NeueRechnung = menue->addAction(QStringLiteral("Neue Rechung erzeugen"));
    mi_NeueRechnung->setObjectName(QStringLiteral("mi_NeueRechnung"));
    connect(mi_NeueRechnung, &QAction::triggered, this, [this] { BtRechnungClick(); });
    QMenu* verzweigung = menue->addMenu(QStringLiteral("Verzweigung"));
    verzweigung->setObjectName(QStringLiteral("mi_Verzweigung"));
    // The third entry is both the field to read from the row and the word by which _Verzweigen
    // picks the form, so a new entry here also needs a branch there.
    for (auto [text, name, feld] : {std::tuple{"zum Lieferschein", "mi_ZumLieferschein", "LIEFERSCHEINNR"},
                                    std::tuple{"zum Kunden", "mi_ZumKunden", "KUNDENNR"},
                                    std::tuple{"zum Auftrag", "mi_ZumAuftrag", "AUFTRAGNR"},
                                    std::tuple{"zum Artikel", "mi_ZumArtikel", "ARTIKELNR"}}) {
        QAction* a = verzweigung->addAction(QString::fromUtf8(text));
        a->setObjectName(QLatin1String(name));
        // The action fires long after this loop has ended, so the lambda keeps its own copy of the
        // field name.
        const QString f = QLatin1String(feld);
        connect(a, &QAction::triggered, this, [this, f] { _Verzweigen(f); });
    }
    mi_CSVExport = menue->addAction(QStringLiteral("CSV-Export"));
    mi_CSVExport->setObjectName(QStringLiteral("mi_CSVExport"));
    connect(mi_CSVExport, &QAction::triggered, this, [this] { _CSV_Export_Benutzerordner(); });
    mi_SelektionAufheben = menue->addAction(QStringLiteral("Selektion aufheben"));
    mi_SelektionAufheben->setObjectName(QStringLiteral("mi_SelektionAufheben"));
    connect(mi_SelektionAufheben, &QAction::triggered, this, [this] { grd_Liste->SelectNone(); });
    // Evaluated at each opening, because the number of rows changes with every query. The
    // "Verzweigung" entries stay visible on an empty list, where _Verzweigen simply returns.
    connect(menue, &QMenu::aboutToShow, this, [this] {
        const bool zeilen = grd_Liste->DataLink().RecordCount() > 0;
        mi_NeueRechnung->setVisible(zeilen);
    });
    grd_Liste->PopupMenu = menue;

    // Moving to another row updates the cost box and the yellow marking together.
    grd_Liste->OnChange = [this](mv::comp::TwowCustomDBGrid&) { _Zeile_Gewechselt(); };
    // Every column title ends up here; _Verzweigen ignores the columns it has no form for.
    grd_Liste->OnTitleClick = [this](mv::comp::TwowCustomDBGrid&, const QString& spalte) { _Verzweigen(spalte); };
    // Runs for each cell as it is painted, so it should only read values already in the grid and
    // never query the database.
    grd_Liste->OnCalcCellColors = [this](mv::comp::TwowCustomDBGrid& g, mv::comp::TwowDBGridColumn& c, QBrush& pinsel,
                                         QPen&, QFont&, bool&) {
        // The row being painted, which is generally not the highlighted one; that is why the
        // values are read by index.
        const int zeile = g.DataLink().DisplayIndex;
        const QString feld = c.FieldName();
        const auto wert = [&](const char* f) { return g.GetAsStringByIndex(zeile, QLatin1String(f)); };
        // The check columns keep green or red even within the yellow rows, as they are tested
        // first. PREIS_OK rounds the difference between order and article value to whole units:
        // 100.40 against 100.00 gives 0 and 'J', 100.60 gives 1 and 'N'. If either value is
        // missing the comparison is null and falls to 'N', so the cell turns red.
        if (feld == QLatin1String("LIEFERKZ"))
            pinsel.setColor(wert("LIEFERKZ") == QLatin1String("J") ? kHellGruen : kHellRot);
        else if (feld == QLatin1String("BESTELLWERT") || feld == QLatin1String("ARTIKELWERT"))
            pinsel.setColor(wert("PREIS_OK") == QLatin1String("J") ? kHellGruen : kHellRot);
        else if (wert("LIEFERSCHEINNR") == QString::number(property("AktuellerLieferschein").toInt()))
            pinsel.setColor(kNotizGelb);
    };
}

// Each entry in Sql is one condition, and each placeholder in it needs a value of the same name in
// Werte. Filters left at their neutral setting add neither.
void TFLiefUebersicht::Bedingungen(QStringList& Sql, QVariantMap& Werte)
{
    // the window opens with an empty list; the user's first "Aktualisieren" fills it
    if (m_leerStarten) {
        // The flag is cleared on first use, so just one query gets the condition that no row can
        // meet. Returning at once keeps the preset filters out of it.
        m_leerStarten = false;
        Sql << QStringLiteral("1 = 0");
        return;
    }
    // Index 0, "egal", adds no condition. The values 1 and 2 follow the order of the entries given
    // in the constructor.
    if (cbBerechnet->currentIndex() == 1)
        Sql << QStringLiteral("P.BERECHNET = 'J'");
    else if (cbBerechnet->currentIndex() == 2)
        Sql << QStringLiteral("P.BERECHNET = 'N'");
    // Adds one date limit, or nothing when the field holds no valid date. Both ends are
    // independent, so a range may be open on either side.
    const auto datum = [&](QDateEdit* e, const char* spalte, const char* op, const char* name, int plus) {
        const QDate d = fensterbau::datum(e);
        if (!d.isValid())
            return;
        Sql << QLatin1String(spalte) + QLatin1Char(' ') + QLatin1String(op) + QStringLiteral(" :") + QLatin1String(name);
        Werte.insert(QLatin1String(name), d.addDays(plus).startOfDay());
    };
    // "bis" takes the whole last day
    datum(edVersandVon, "L.VERSANDDATUM", ">=", "VERSAND_VON", 0);
    // With "bis" on the 31st the limit becomes midnight at the start of the 1st, compared with
    // "<". A shipment on the 31st at 17:30 is included; comparing with midnight of the 31st itself
    // would lose it.
    datum(edVersandBis, "L.VERSANDDATUM", "<", "VERSAND_BIS", 1);
    datum(edDruckVon, "L.DRUCKDATUM", ">=", "DRUCK_VON", 0);
    datum(edDruckBis, "L.DRUCKDATUM", "<", "DRUCK_BIS", 1);
    if (!edKundenNr->text().trimmed().isEmpty()) {
        bool ok = false;
        // Going through an int normalises the input: "007" is bound as "7". Digits beyond the int
        // range, such as 99999999999, fail to convert and are bound as 0 instead of dropping the
        // filter and listing all customers.
        const int kunde = edKundenNr->text().trimmed().toInt(&ok);
        Sql << QStringLiteral("L.KUNDENR = :KUNDENR");
        Werte.insert(QStringLiteral("KUNDENR"), QString::number(ok ? kunde : 0));
    }
    // Each group gets its own placeholder: groups 12 and 15 give "ART.GRUPPENNR in (:WG0, :WG1)".
    // An empty list must not get this far, since "in ()" is not valid SQL. Positions whose article
    // is not in ARTIKEL have no group and drop out while the filter is set.
    if (!m_warengruppen.isEmpty()) {
        QStringList namen;
        for (int i = 0; i < m_warengruppen.size(); ++i) {
            const QString name = QStringLiteral("WG%1").arg(i);
            namen << QLatin1Char(':') + name;
            Werte.insert(name, m_warengruppen.at(i));
        }
        Sql << QStringLiteral("ART.GRUPPENNR in (") + namen.join(QStringLiteral(", ")) + QLatin1Char(')');
    }
    // AUFPOS is joined with a left outer join, so a position without a matching order position has
    // a null LIEFERKZ. It appears under "egal" but under neither of the other two choices.
    if (cbLieferstatus->currentIndex() == 1)
        Sql << QStringLiteral("A.LIEFERKZ = 'J'");
    else if (cbLieferstatus->currentIndex() == 2)
        Sql << QStringLiteral("A.LIEFERKZ = 'N'");
}

// Hands out the displayed text, so numbers and dates also arrive as strings inside the QVariant.
QVariant TFLiefUebersicht::Wert(int Zeile, const QString& Feld) const
{
    return grd_Liste->DataLink().GetAsStringByRecNo(Zeile, Feld);
}

// Keeps the highlighted note's number in the window property "AktuellerLieferschein", which the
// cell colouring reads, and loads that note's shipping costs into the box beside the buttons.
void TFLiefUebersicht::_Zeile_Gewechselt()
{
    // An empty list counts as note 0, which no row carries.
    const int ls = grd_Liste->DataLink().RecordCount() > 0
                       ? grd_Liste->DataLink().GetAsString(QStringLiteral("LIEFERSCHEINNR")).toInt()
                       : 0;
    // Moving between positions of the same note needs no new query. Note 0 is let through so that
    // the property is reset, and the same note is loaded again when it reappears.
    if (ls == property("AktuellerLieferschein").toInt() && ls > 0)
        return;
    // Set before the costs are read, so a failed query is not repeated for every further position
    // of this note.
    setProperty("AktuellerLieferschein", ls);
    if (ls <= 0 || !_dataGlobal)
        return;
    QStringList zeilen{QStringLiteral("Versandkosten:")};
    try {
        // The read has a transaction of its own that ends with this block, so none stays open
        // while the user looks at the list.
        mv::db::Transaction ta;
        ta.setParams(rcParameter());
        TransaktionsWaechter w(gebunden(&ta));
        // Reads only rows with GEPRUEFT 'J', the same condition _Versandkosten_Summe applies, so
        // costs without a value are not shown.
        auto q = abfrage(&ta,
                         QStringLiteral("Select \r  A.ARTIKELNR, A.ARTIKELBEZ, V.VERSANDKOSTEN \rFrom "
                                        "LIEFERSCHEIN_VERSANDKOSTEN V \rJoin ARTIKEL A On (A.ARTIKELNR = V.ARTIKELNR) "
                                        "\rWhere V.LIEFERSCHEINNR = :LIEFERSCHEINNR \r  And V.GEPRUEFT = 'J' \rOrder By "
                                        "\r  V.LIEFERSCHEINNR, V.VERSANDKOSTENPOS "),
                         {{QStringLiteral("LIEFERSCHEINNR"), ls}});
        q->open();
        // Writes one line per cost row, the amount in German notation whatever the system setting:
        // 1234.5 appears as 1.234,50.
        for (; !q->eof(); q->next())
            zeilen << q->fieldByName(QStringLiteral("ARTIKELNR")).asString() + QLatin1Char(' ')
                          + q->fieldByName(QStringLiteral("ARTIKELBEZ")).asString() + QLatin1Char(' ')
                          + QLocale(QLocale::German).toString(q->fieldByName(QStringLiteral("VERSANDKOSTEN")).asDouble(),
                                                              'f', 2);
        q->close();
        w.festschreiben();
    } catch (const std::exception& e) {
        // After the message the method carries on, so the box shows the heading and any rows read
        // before the failure, not the costs of the previous note.
        _Fehlermeldung(QStringLiteral("TFLiefUebersicht._Zeile_Gewechselt()"),
                                    QStringLiteral("Problem beim Ermitteln der Versandkosten."), fehlerText(e), &e);
    }
    mem_Zusatzkosten->setPlainText(zeilen.join(QStringLiteral("\r\n")));
    // The yellow marking depends on the property changed above, so the rows of both the old and
    // the new note have to be painted again.
    grd_Liste->update();
}

// Serves both the button and the context menu entry. The result is nullptr when no delivery note
// is highlighted or the user declines, so a caller must check it.
mv::vcl::Form* TFLiefUebersicht::BtRechnungClick()
{
    if (grd_Liste->DataLink().RecordCount() <= 0)
        return nullptr;
    const auto& link = grd_Liste->DataLink();
    const int ls = link.GetAsString(QStringLiteral("LIEFERSCHEINNR")).toInt();
    if (ls <= 0)
        return nullptr;
    // The question comes only if the highlighted position is already invoiced. Any answer other
    // than Yes, including closing the dialog, ends here without an invoice.
    if (link.GetAsString(QStringLiteral("BERECHNET")) == QLatin1String("J")
        && mv::vcl::messageDlg(QStringLiteral("Der Lieferschein ist bereits berechnet.\rSoll dennoch eine neue ")
                                   + QStringLiteral("Rechnung") + QStringLiteral(" erstellt werden?"),
                               mv::vcl::MsgType::Confirmation, mv::vcl::mbYesNo)
               != mv::vcl::mrYes)
        return nullptr;
    // Only the note number is handed over, so the highlighted position merely selects the note.
    return _Lieferschein_An_Rechnung(ls, QStringLiteral("R"));
}

void TFLiefUebersicht::BtRechnungenClick()
{
    if (grd_Liste->DataLink().RecordCount() <= 0)
        return;
    // Goes through the interface, so this window depends on IRechnungsanlage and not on the
    // invoice forms themselves.
    Schnittstelle<IRechnungsanlage>().Rechnungen_Des_Lieferscheins_Zeigen(
        grd_Liste->DataLink().GetAsInteger(QStringLiteral("LIEFERSCHEINNR")));
}

// The key argument is not used: the list's key is the position's NUMMER, whereas a note is opened
// by its LIEFERSCHEINNR.
void TFLiefUebersicht::Satz_Aendern(const QString&)
{
    // a double click opens the highlighted row's delivery note
    const int ls = grd_Liste->DataLink().GetAsString(QStringLiteral("LIEFERSCHEINNR")).toInt();
    if (ls > 0)
        _Lieferschein_Oeffnen(ls);
}

// Shared by the title clicks and the "Verzweigung" menu. It always works on the highlighted row,
// even when a column title was clicked.
void TFLiefUebersicht::_Verzweigen(const QString& Feld)
{
    if (grd_Liste->DataLink().RecordCount() <= 0)
        return;
    const QString wert = grd_Liste->DataLink().GetAsString(Feld).trimmed();
    // An empty value or "0" means that the row has no such record, for instance a position without
    // an order, so there is nothing to open.
    if (wert.isEmpty() || wert == QLatin1String("0"))
        return;
    if (Feld == QLatin1String("LIEFERSCHEINNR")) {
        // Delivery notes have their own opening routine; the other three fields are mapped to a
        // form class and opened by name.
        _Lieferschein_Oeffnen(wert.toInt());
        return;
    }
    QString klasse;
    if (Feld == QLatin1String("KUNDENNR"))
        klasse = QStringLiteral("TFKunden");
    else if (Feld == QLatin1String("AUFTRAGNR"))
        klasse = QStringLiteral("TFAuftrag");
    else if (Feld == QLatin1String("ARTIKELNR"))
        klasse = QStringLiteral("TFArtikel");
    else
        return;
    // Has to come before opening: when it yields nothing for the class, no form is opened.
    if (!_Bereichsfenster_Fuer_Befehl(klasse))
        return;
    // The key goes along as text, so article numbers with letters work as well as plain numbers.
    _Formular_Oeffnen(klasse, false, klasse == QLatin1String("TFArtikel") ? this : nullptr, TFormularSchluessel(wert));
}

// Only stores the choice in m_warengruppen; the list changes when Bedingungen is next asked for
// its conditions.
void TFLiefUebersicht::_Warengruppe_Waehlen(QTreeWidgetItem* Knoten)
{
    // the group with every group below it; none chosen: no condition
    m_warengruppen.clear();
    // Qt passes a null item when the tree has no current entry any more; that counts as no group.
    const int gruppe = Knoten ? TGruppenbaum::nummerVon(Knoten) : 0;
    if (gruppe <= 0 || !_dataArtikel)
        return;
    // the group alone when its subgroups cannot be read (the user is told)
    const TErgebnis<QList<int>> gruppen = _dataArtikel->_Warengruppe_Nummern_Mit_Untergruppen(gruppe, true);
    _Ergebnis_Zeigen(gruppen, QStringLiteral("T_dataBasisdaten._Gruppenbaum()"));
    m_warengruppen = gruppen.wertOder({gruppe});
}

// Gives the full path of the written file, or an empty string when the folder is missing or the
// export fails.
QString TFLiefUebersicht::_CSV_Export_Benutzerordner()
{
    // the user folder must be there: a file is never written to a folder the user did not set up
    const QString ordner = Aktuelles_Benutzerverzeichnis.trimmed();
    // The empty name needs its own test, because QDir treats an empty path as the current
    // directory, which would normally pass exists().
    if (ordner.isEmpty() || !QDir(ordner).exists()) {
        mv::vcl::messageDlgCaption(QStringLiteral("CSV-Export"),
                                   QStringLiteral("Das Benutzerverzeichnis \"") + ordner
                                       + QStringLiteral("\" ist nicht vorhanden - der Export wird abgebrochen."),
                                   mv::vcl::MsgType::Information, mv::vcl::mbOK);
        return QString();
    }
    // named by the time of the export, no question asked
    const QString datei = QDir(ordner).filePath(
        QDateTime::currentDateTime().toString(QStringLiteral("ddMMyy_hhmmss")) + QStringLiteral(".csv"));
    // The folder is opened only after a successful export, so the user is not led to a file that
    // was not written.
    if (!grd_Liste->ExportToCSV(datei, u';', true, true, u'"'))
        return QString();
    _Shell_Dokument_Oeffnen(ordner);
    return datei;
}
