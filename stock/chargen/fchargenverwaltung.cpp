// The batch search window.
#include "stock/chargen/fchargenverwaltung.h"
#include "core/forms/knopfzeile.h"
#include "stock/chargen/chargenfilter.h"

#include <QAction>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QComboBox>
#include <QDate>
#include <QEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTableWidget>
#include <QVBoxLayout>

#include "components/grid/dbgrid.h"
#include "core/data/dataglobal.h"
#include "core/diagnostics/sqlanzeige.h"
#include "core/forms/fensterbau.h"
#include "core/forms/listendienste.h"
#include "core/globals.h"
#include "core/launcher/formularstarter.h"
#include "core/data/datenzugriff.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"
#include "platform/vcl/waitcursor.h"
#include "stock/chargen/fchargen.h"
#include "partners/daten/lieferantenwahl.h"
#include "core/forms/fehlermeldung.h"

using fensterbau::benannt;

namespace {

// Gives the field's number, or -1 when the trimmed text is empty, is not a whole number or does
// not fit an int. "12a" gives -1, not 12. The equality filters in zeilenHolen skip values up to 0,
// so unreadable input means no filter rather than no hits.
int zahl(const QLineEdit* e)
{
    bool ok = false;
    const int n = e->text().trimmed().toInt(&ok);
    return ok ? n : -1;
}

// The text has to fit day.month.year completely. Empty, half-typed or impossible dates such as
// 31.02. give an invalid QDate, which zeilenHolen takes as "no limit on this side".
QDate datum(const QLineEdit* e)
{
    return QDate::fromString(e->text().trimmed(), QStringLiteral("dd.MM.yyyy"));
}

// -1 stands for "no number" in a batch record and is shown as an empty cell; a 0 is still shown as
// "0".
QString text(int n)
{
    return n == -1 ? QString() : QString::number(n);
}

} // namespace

TFChargenVerwaltung::TFChargenVerwaltung(QWidget* owner) : TFListenfenster(owner)
{
    Liste_Einrichten(QStringLiteral("TFChargenVerwaltung"), QStringLiteral("Chargen-Verwaltung"));
    // the window's names as rights and layouts know them
    setObjectName(QStringLiteral("FChargenVerwaltung"));
    resize(1100, 700);
    // From here on the base list's own grid and buttons get a second pointer and a new object
    // name. Both pointers reach the same widget, so a change through one name shows under the
    // other as well.
    grd_Chargen = grd_Liste;
    grd_Chargen->setObjectName(QStringLiteral("grd_Chargen"));
    btnAktualisieren = btn_Aktualisieren;
    btnAktualisieren->setObjectName(QStringLiteral("btnAktualisieren"));
    btnNeu = btn_Neu;
    btnNeu->setObjectName(QStringLiteral("btnNeu"));
    btnBearbeiten = btn_Aendern;
    btnBearbeiten->setObjectName(QStringLiteral("btnBearbeiten"));
    Action_Aendern->setText(QStringLiteral("Bearbeiten"));

    auto* filterfeld = benannt(new QWidget(this), "pnl_Chargenfilter");
    auto* f = new QGridLayout(filterfeld);
    f->setContentsMargins(0, 0, 0, 0);
    // The parent given here is only the first one: adding the fields to the grid layout moves them
    // under filterfeld.
    auto feld = [this](const char* name) { return benannt(new QLineEdit(this), name); };
    edChargennummer = feld("edChargennummer");
    edChargennummerLieferant = feld("edChargennummerLieferant");
    edTeilenummer = feld("edTeilenummer");
    cbTeileart = benannt(new QComboBox(this), "cbTeileart");
    // This entry has to stay first, because Filter_Loeschen returns to index 0. The search uses
    // the data letter and not the shown text; A and M are the values of TEILEART that the query
    // turns into "Artikel" and "Material".
    cbTeileart->addItem(QStringLiteral("<Keine Auswahl>"), QStringLiteral("X"));
    cbTeileart->addItem(QStringLiteral("Artikel"), QStringLiteral("A"));
    cbTeileart->addItem(QStringLiteral("Material"), QStringLiteral("M"));
    edBestellnummer = feld("edBestellnummer");
    edBestellposition = feld("edBestellposition");
    edLieferantennummer = feld("edLieferantennummer");
    edLieferscheinnummer = feld("edLieferscheinnummer");
    edVon = feld("edVon");
    edBis = feld("edBis");
    edVon->setPlaceholderText(QStringLiteral("TT.MM.JJJJ"));
    edBis->setPlaceholderText(QStringLiteral("TT.MM.JJJJ"));
    cbGeloeschte = benannt(new QCheckBox(QStringLiteral("Gelöschte Chargen einbeziehen"), this), "cbGeloeschte");
    // The order in this list decides the position in the filter area. The captions with a % belong
    // to the three fields that go through _Chargen_Text_Filter; the other line edits are read as
    // whole numbers or dates.
    const QList<QPair<QString, QWidget*>> filter{
        {QStringLiteral("Chargennummer"), edChargennummer},
        {QStringLiteral("Chargennummer\r\ndes Lieferanten%"), edChargennummerLieferant},
        {QStringLiteral("Teilenummer%"), edTeilenummer},
        {QStringLiteral("Teileart"), cbTeileart},
        {QStringLiteral("Bestellnummer"), edBestellnummer},
        {QStringLiteral("Bestellposition"), edBestellposition},
        {QStringLiteral("Lieferantennummer"), edLieferantennummer},
        {QStringLiteral("Lieferscheinnummer\r\nvom Lieferanten%"), edLieferscheinnummer},
        {QStringLiteral("Erfassungs-\r\nzeitraum von"), edVon},
        {QStringLiteral("bis"), edBis},
    };
    btnChargenliste = fensterbau::knopf(this, QStringLiteral("btnChargenliste"), QStringLiteral("..."));
    btnChargenliste->setToolTip(QStringLiteral("Liste der Chargennummern öffnen"));
    btnArtikel = fensterbau::knopf(this, QStringLiteral("btnArtikel"), QStringLiteral("A"));
    btnArtikel->setToolTip(QStringLiteral("Artikelliste öffnen"));
    btnMaterial = fensterbau::knopf(this, QStringLiteral("btnMaterial"), QStringLiteral("M"));
    btnMaterial->setToolTip(QStringLiteral("Materialliste öffnen"));
    btnLieferant = fensterbau::knopf(this, QStringLiteral("btnLieferant"), QStringLiteral("..."));
    btnLieferant->setToolTip(QStringLiteral("Liste der Lieferanten öffnen"));
    // the filter fields with a list button beside them
    const QList<QPair<QWidget*, QList<QPushButton*>>> knoepfe{{edChargennummer, {btnChargenliste}},
                                                             {edTeilenummer, {btnArtikel, btnMaterial}},
                                                             {edLieferantennummer, {btnLieferant}}};
    // Five fields stand side by side, each taking two grid rows: the caption and the input below
    // it. Field 7 (Lieferscheinnummer) gets its caption in row (7/5)*2 = 2, column 7%5 = 2, and
    // its input in row 3.
    for (int i = 0; i < filter.size(); ++i) {
        f->addWidget(new QLabel(filter[i].first, this), (i / 5) * 2, i % 5);
        QList<QPushButton*> dazu;
        for (const auto& k : knoepfe)
            if (k.first == filter[i].second)
                dazu = k.second;
        if (dazu.isEmpty()) {
            f->addWidget(filter[i].second, (i / 5) * 2 + 1, i % 5);
            continue;
        }
        auto* zeile = new QHBoxLayout;
        // The stretch of 1 gives the spare width to the input, so the list buttons beside it stay
        // small.
        zeile->addWidget(filter[i].second, 1);
        for (QPushButton* b : dazu)
            zeile->addWidget(b);
        f->addLayout(zeile, (i / 5) * 2 + 1, i % 5);
    }
    // The ten fields fill rows 0 to 3. An eleventh would get its caption in row 4, column 0, where
    // this box lies, so the row here has to move when the filter list grows beyond ten.
    f->addWidget(cbGeloeschte, 4, 0, 1, 2);
    Filterfeld(QString(), filterfeld);
    // Only created here; FormCreate puts it into the filter bar.
    btnFilterLoeschen = fensterbau::knopf(pnl_Filter, QStringLiteral("btnFilterLoeschen"), QStringLiteral("Filter löschen"));

    // The first names have to match the keys of the row maps built in zeilenHolen. NUMMER is
    // delivered there too but has no column.
    const QList<QPair<const char*, const char*>> spalten{
        {"CHARGENNUMMER", "Chargen-\nnummer"}, {"ERFASSUNG_DATUM", "Erfassungsdatum"}, {"TEILEART", "Teileart"},
        {"TEILENUMMER", "Teilenummer"}, {"BESTELLNR", "Bestell-\nnummer"}, {"BESTELLPOS", "Bestell-\nposition"},
        {"LIEFERANTNR", "Lieferant\nNummer"}, {"LIEFERANTNAME", "Lieferant\nName"},
        {"LIEFERSCHEINNR_LIEFERANT", "Lieferscheinnummer\nvom Lieferanten"},
        {"CHARGENNUMMER_LIEFERANT", "Chargennummer\ndes Lieferanten"}, {"GELOESCHT", "Gelöscht"},
        {"BEMERKUNG", "Bemerkung"}};
    // The captions contain umlauts and need the UTF-8 conversion; the field names are plain ASCII.
    for (const auto& sp : spalten)
        Spalte(QString::fromLatin1(sp.first), QString::fromUtf8(sp.second));
    // Rows are identified by the batch number, not by the record number NUMMER.
    // Aktuelle_Chargennummer reads the same column, and the edit window is opened with it.
    Schluessel_Setzen(QStringLiteral("CHARGEN"), QStringLiteral("CHARGENNUMMER"));
    Aktion_Anbieten(Action_Neu, true);
    Aktion_Anbieten(Action_Aendern, true);
    Aktion_Anbieten(Action_Loeschen, false);
    Zeilen_Aus([this] { return zeilenHolen(); });

    pnlDokumente = new TFChargenDokumente(this);
    // Uses the window's object name set at the top, giving "CHARGENDOKUMENTE_FChargenVerwaltung".
    // Setting that name later would change the panel's name too.
    pnlDokumente->setObjectName(QStringLiteral("CHARGENDOKUMENTE_") + objectName());
    Unterbereich_Setzen(pnlDokumente);

    connect(btnFilterLoeschen, &QPushButton::clicked, this, [this] { Filter_Loeschen(); });
    connect(btnChargenliste, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { Chargenliste_Auswahl(); }); });
    connect(btnArtikel, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { Artikelliste_Auswahl(); }); });
    connect(btnMaterial, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { Materialliste_Auswahl(); }); });
    connect(btnLieferant, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { Lieferantenliste_Auswahl(); }); });
    // With this policy Qt builds the context menu from the grid's own actions, so adding an action
    // to the grid is enough to make it appear there.
    grd_Chargen->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* export_ = new QAction(QStringLiteral("Daten exportieren"), grd_Chargen);
    export_->setObjectName(QStringLiteral("mi_DatenExportieren"));
    grd_Chargen->addAction(export_);
    connect(export_, &QAction::triggered, this, [this] { mv::vcl::guarded([this] { Daten_Exportieren(); }); });
    // The documents panel follows the highlighted row; without a current row it is given -1.
    grd_Chargen->OnChange = [this](mv::comp::TwowCustomDBGrid&) {
        pnlDokumente->_Setze_Chargennummer(Aktuelle_Chargennummer());
    };
}

void TFChargenVerwaltung::FormCreate()
{
    TFListenfenster::FormCreate();
    // "Filter löschen" follows "Aktualisieren"
    Filterleiste()->insertWidget(Filterleiste()->indexOf(btnAktualisieren) + 1, btnFilterLoeschen);
}

// Returns -1 without a current row. The row holds the number as text, and text that cannot be read
// as a number gives 0, so callers have to test for less than 1 and not just for -1.
int TFChargenVerwaltung::Aktuelle_Chargennummer() const
{
    const TZeile z = Aktuelle_Zeile();
    return z.isEmpty() ? -1 : z.value(QStringLiteral("CHARGENNUMMER")).toInt();
}

void TFChargenVerwaltung::doShow()
{
    TFListenfenster::doShow();
    // The panel starts without a batch; Geladen and the grid's OnChange give it the current one.
    pnlDokumente->_Setze_Chargennummer(-1);
}

bool TFChargenVerwaltung::event(QEvent* e)
{
    // each activation shows what a batch window changed meanwhile
    if (e->type() == QEvent::WindowActivate && isVisible()) {
        // A one-time request to include deleted batches. The box has to be ticked before
        // Aktualisieren because zeilenHolen reads it, and the flag is cleared so that the user can
        // untick the box again without the next activation undoing it.
        if (m_geloescht)
            cbGeloeschte->setChecked(true);
        m_geloescht = false;
        Aktualisieren();
    }
    return TFListenfenster::event(e);
}

void TFChargenVerwaltung::doClose(mv::vcl::CloseAction& action)
{
    // There may be no query object: none exists before the first search, and a failed search
    // discards it. An existing one is closed and released before the base closes the window.
    if (m_abfrage)
        m_abfrage->close();
    m_abfrage.reset();
    TFListenfenster::doClose(action);
}

void TFChargenVerwaltung::_Recherche_Chargen()
{
    // Goes through the base's refresh because zeilenHolen only returns rows and does not touch the
    // grid itself.
    Aktualisieren();
}

// Returns no value only when the SQL display is cancelled, which differs from an empty list,
// meaning that nothing matched. A batch whose supplier number has no LIEFERST record still
// appears, with "<Lieferant nicht gefunden>" as the name, thanks to the outer join.
std::optional<QList<QVariantMap>> TFChargenVerwaltung::zeilenHolen()
{
    // every filter is a bound value; the similarity filters follow the
    // joker setting of the core
    QString sql = QStringLiteral(
        "select chn.NUMMER, chn.CHARGENNUMMER, chn.CHARGENNUMMER_LIEFERANT, chn.TEILENUMMER, case chn.TEILEART when "
        "'A' then 'Artikel' when 'M' then 'Material' else '<Unbekannt>' end as TEILEART, chn.BESTELLNR, chn.BESTELLPOS, "
        "chn.LIEFERANTNR, chn.LIEFERSCHEINNR_LIEFERANT, chn.GELOESCHT, chn.BEMERKUNG, chn.ERFASSUNG_DATUM, "
        "iif(chn.LIEFERANTNR > 0 and l.LIEFNR is null, '<Lieferant nicht gefunden>', l.SUCHNAME) as LIEFERANTNAME "
        "from CHARGEN chn left outer join LIEFERST l on (l.LIEFNR = chn.LIEFERANTNR) where (chn.NUMMER > 0)");
    QVariantMap werte;
    // Adds an equality condition for a positive value and nothing otherwise. The statement already
    // has a where clause, so each filter can start with "and". With 4711 as batch number it
    // appends "and (chn.CHARGENNUMMER = :iChargenNr)" and binds 4711. Column and parameter names
    // are put into the text directly and therefore have to be constants from the code, never user
    // input.
    auto gleich = [&](const char* spalte, const char* param, int wert) {
        if (wert <= 0)
            return;
        sql += QStringLiteral("  and (chn.%1 = :%2)").arg(QLatin1String(spalte), QLatin1String(param));
        werte.insert(QLatin1String(param), wert);
    };
    gleich("CHARGENNUMMER", "iChargenNr", zahl(edChargennummer));
    _Chargen_Text_Filter(sql, werte, "CHARGENNUMMER_LIEFERANT", "cChargenNrLieferant", edChargennummerLieferant->text());
    _Chargen_Text_Filter(sql, werte, "TEILENUMMER", "cTeileNr", edTeilenummer->text());
    _Chargen_Text_Filter(sql, werte, "LIEFERSCHEINNR_LIEFERANT", "cLieferscheinNr", edLieferscheinnummer->text());
    _Chargen_Teileart_Filter(sql, werte, cbTeileart->currentData().toString());
    gleich("BESTELLNR", "iBestellNr", zahl(edBestellnummer));
    gleich("BESTELLPOS", "iBestellPos", zahl(edBestellposition));
    gleich("LIEFERANTNR", "iLieferantNr", zahl(edLieferantennummer));
    // Each limit works on its own, so one empty or invalid date leaves the other in force. The
    // start counts from 00:00:00.
    if (const QDate von = datum(edVon); von.isValid()) {
        sql += QStringLiteral("  and (chn.ERFASSUNG_DATUM >= :dVon)");
        werte.insert(QStringLiteral("dVon"), QDateTime(von, QTime(0, 0, 0)));
    }
    if (const QDate bis = datum(edBis); bis.isValid()) {
        sql += QStringLiteral("  and (chn.ERFASSUNG_DATUM <= :dBis)");
        // ERFASSUNG_DATUM carries a time, so the end runs to 23:59:59. With midnight instead,
        // batches entered during the last day would drop out; the same day in both fields covers
        // that whole day.
        werte.insert(QStringLiteral("dBis"), QDateTime(bis, QTime(23, 59, 59)));
    }
    _Chargen_Filter_Abschliessen(sql, cbGeloeschte->isChecked());
    // Kept before the display is asked, so it holds the latest statement even when the user
    // cancels. It contains the parameter names, not the values.
    m_sql = sql;
    // a cancelled display leaves the list as it was
    if (!_SQL_Anzeigen(zQuorSQLAnzeige(), sql))
        return std::nullopt;

    QList<QVariantMap> zeilen;
    try {
        mv::db::Query* q = _Chargen_Abfrage_Oeffnen(ta_Liste, m_abfrage, sql, werte);
        for (; !q->eof(); q->next()) {
            auto f = [&](const char* n) { return q->fieldByName(QLatin1String(n)); };
            // The grid gets finished display values: the date as text, -1 as an empty cell and a
            // GELOESCHT of "J" as a tick. A new column needs an entry here, in the select list and
            // in the constructor's column list.
            zeilen << QVariantMap{
                {"NUMMER", f("NUMMER").asInteger()},
                {"CHARGENNUMMER", f("CHARGENNUMMER").asString()},
                {"ERFASSUNG_DATUM", f("ERFASSUNG_DATUM").asDateTime().toString(QStringLiteral("dd.MM.yyyy hh:mm"))},
                {"TEILEART", f("TEILEART").asString()},
                {"TEILENUMMER", f("TEILENUMMER").asString()},
                {"BESTELLNR", text(f("BESTELLNR").asInteger())},
                {"BESTELLPOS", text(f("BESTELLPOS").asInteger())},
                {"LIEFERANTNR", text(f("LIEFERANTNR").asInteger())},
                {"LIEFERANTNAME", f("LIEFERANTNAME").asString()},
                {"LIEFERSCHEINNR_LIEFERANT", f("LIEFERSCHEINNR_LIEFERANT").asString()},
                {"CHARGENNUMMER_LIEFERANT", f("CHARGENNUMMER_LIEFERANT").asString()},
                {"GELOESCHT", f("GELOESCHT").asString() == QLatin1String("J") ? QStringLiteral("✓") : QString()},
                {"BEMERKUNG", f("BEMERKUNG").asString()}};
        }
        m_abfrage->close();
    } catch (const std::exception& e) {
        // After an error the query object is dropped instead of being kept for the next search.
        m_abfrage.reset();
        if (_dataGlobal)
            _Fehlermeldung(QStringLiteral("TFChargenVerwaltung._Recherche_Chargen()"),
                                        QStringLiteral("Problem beim Ermitteln der Chargen.\r\n") + datenzugriff::fehlerText(e),
                                        QString(), &e);
    }
    // Also reached after an error; the list then holds the rows read before it, possibly none.
    return zeilen;
}

void TFChargenVerwaltung::Geladen()
{
    setWindowTitle(QStringLiteral("Chargen-Verwaltung - Chargen [Anzahl: %1]").arg(grd_Chargen->Count()));
    // after "Neu" the first row, else the batch that was current
    if (Positionierung == 1 && grd_Chargen->Count() > 0)
        grd_Chargen->SetIndex(0);
    // Set directly, so that the panel is right even if the grid reports no row change. An empty
    // result passes -1 and so detaches the panel from the previous batch.
    pnlDokumente->_Setze_Chargennummer(Aktuelle_Chargennummer());
}

void TFChargenVerwaltung::Satz_Neu()
{
    if (mv::vcl::messageDlg(QStringLiteral("Möchten Sie eine neue Charge anlegen?"), mv::vcl::MsgType::Confirmation,
                            mv::vcl::mbYesNo)
        == mv::vcl::mrNo)
        return;
    // The batch window is not modal, so this method returns at once. The position has to be
    // remembered here for Geladen, which uses it when the list is reloaded on a later activation.
    Positionierung = 1;
    TFChargen* f = TFChargen::Create_Teil(this, false, QString(), QString(), QString(), -1, 0, this);
    f->Aufrufer = this;
    f->show();
}

void TFChargenVerwaltung::Bearbeiten()
{
    Aendern();
}

// The key passed in is not used; the number comes from the current row. The test below 1 covers
// both a missing row (-1) and an unreadable number (0).
void TFChargenVerwaltung::Satz_Aendern(const QString&)
{
    const int nr = Aktuelle_Chargennummer();
    if (nr < 1)
        return;
    Positionierung = 0;
    TFChargen* f = TFChargen::Create_Teil(this, false, QString(), QString(), QString(), nr, 1, this);
    f->Aufrufer = this;
    f->show();
}

// Resets the inputs only and does not start a search itself.
void TFChargenVerwaltung::Filter_Loeschen()
{
    for (QLineEdit* e : {edChargennummer, edChargennummerLieferant, edTeilenummer, edBestellnummer, edBestellposition,
                         edLieferantennummer, edLieferscheinnummer, edVon, edBis})
        e->clear();
    cbTeileart->setCurrentIndex(0);
    cbGeloeschte->setChecked(false);
    edChargennummer->setFocus();
}

// The field changes only on a real pick; a cancelled list leaves the typed filter as it was. The
// other pickers below keep to the same rule.
void TFChargenVerwaltung::Chargenliste_Auswahl()
{
    int nr = -1;
    if (_Chargenliste_Auswahl(this, QString(), nr) && nr > 0)
        edChargennummer->setText(QString::number(nr));
}

// Article numbers are text, material numbers are integers, and both pickers write into the same
// part number field. The part kind box keeps its setting.
void TFChargenVerwaltung::Artikelliste_Auswahl()
{
    QString nr;
    if (_Artikelliste_Auswahl(nr) && !nr.trimmed().isEmpty())
        edTeilenummer->setText(nr.trimmed());
}

void TFChargenVerwaltung::Materialliste_Auswahl()
{
    int nr = -1;
    if (_Materialliste_Auswahl(nr) && nr > 0)
        edTeilenummer->setText(QString::number(nr));
}

void TFChargenVerwaltung::Lieferantenliste_Auswahl()
{
    // No value means that no supplier was picked.
    if (const std::optional<TLieferantGewaehlt> l = _Lieferant_Waehlen())
        edLieferantennummer->setText(QString::number(l->LiefNr));
}

void TFChargenVerwaltung::Daten_Exportieren()
{
    // The export is a service that may not be present, so it is tested before the call; without it
    // nothing is exported. It receives the rows already loaded, so no new query runs and changed
    // filter fields have no effect until the next refresh.
    if (_Listendienst_Da(Listendienste().Exportieren))
        Listendienste().Exportieren(Daten(), QStringLiteral("Chargen-Verwaltung"));
}
