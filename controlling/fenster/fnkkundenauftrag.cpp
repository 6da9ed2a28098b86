/*
 * Recalculates customer orders: the user sets a filter and a sort order, runs the calculation and
 * gets one grid row per result record, which can then be exported as CSV. Ermitteln() turns the
 * input fields into a filter, hands it to nkkundenauftrag::Ermitteln and keeps the returned
 * records in m_zeilen. The grid, the jumps from the column headers and CSV_Export() all read that
 * list, so an export needs a run with results first. The column titles and the field names from
 * Spalten() are two parallel lists joined only by position. When the window opens, FormCreate()
 * fills the customer choice and takes over an order and position passed as the form key.
 */
#include "controlling/fenster/fnkkundenauftrag.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDateTime>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "components/infopanel/infopanel.h"
#include "controlling/fenster/csvdatei.h"
#include "core/data/datenzugriff.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/forms/fensterbau.h"
#include "core/forms/knopfzeile.h"
#include "core/forms/satzoeffnen.h"
#include "core/globals.h"
#include "core/launcher/formuebergabe.h"
#include "core/launcher/formularstarter.h"
#include "core/services/shellstart.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/waitcursor.h"

using fensterbau::benannt;

namespace {

// Titles in grid order, index for index with Spalten(): entry 4 "Lieferdatum" heads O_DLIEFDATUM.
// A column added or moved here must be added or moved there too. The line breaks give two-line
// grid headers, and CSV_Export() replaces them.
const QStringList kTitel = {QStringLiteral("Auftrag\nNummer *"), QStringLiteral("Auftrag\nPosition"),
                            QStringLiteral("Kunde\nNummer *"),   QStringLiteral("Kunde\nName"),
                            QStringLiteral("Lieferdatum"),       QStringLiteral("Artikel\nNummer *"),
                            QStringLiteral("Artikel\nBezeichnung"), QStringLiteral("Bestellmenge"),
                            QStringLiteral("Liefermenge"),       QStringLiteral("Kosten\nMaterial"),
                            QStringLiteral("Kosten\nFertigung"), QStringLiteral("Kosten\nGesamt"),
                            QStringLiteral("Erlös\nSoll"),       QStringLiteral("Erlös\nIst"),
                            QStringLiteral("Gewinn\nSoll"),      QStringLiteral("Gewinn\nIst")};

} // namespace

// Field names of a result record in column order. They serve as map keys into m_zeilen for both
// the grid and the export, and their prefixes decide how Ermitteln() formats a cell.
const QStringList& TFNkKundenauftrag::Spalten()
{
    // Built once on the first call and kept until the program ends, so callers may hold the
    // returned reference.
    static const QStringList s = {
        QStringLiteral("O_IAUFTRAGNR"),      QStringLiteral("O_IAUFTRAGPOS"),       QStringLiteral("O_CKUNDENNR"),
        QStringLiteral("O_CSUCHNAME"),       QStringLiteral("O_DLIEFDATUM"),        QStringLiteral("O_CARTIKELNR"),
        QStringLiteral("O_CARTIKELBEZ"),     QStringLiteral("O_DBESTELLMENGE"),     QStringLiteral("O_DLIEFERMENGE"),
        QStringLiteral("O_DMATERIALKOSTEN"), QStringLiteral("O_DFERTIGUNGSKOSTEN"), QStringLiteral("O_DGESAMTKOSTEN"),
        QStringLiteral("O_DBESTELLWERT"),    QStringLiteral("O_DERLOES"),           QStringLiteral("O_DGEWINN_SOLL"),
        QStringLiteral("O_DGEWINN_IST")};
    return s;
}

// Builds the whole window in code: the filter with its clear buttons, the sort list, the result
// grid and the button row. Nothing is read from the database here; that is left to FormCreate().
TFNkKundenauftrag::TFNkKundenauftrag(QWidget* owner) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("FNkKundenauftrag"));
    setCaption(QStringLiteral("Nachkalkulation Kundenaufträge"));
    setFormStyle(mv::vcl::FormStyle::MdiChild);
    resize(1200, 700);
    auto* haupt = new QVBoxLayout(this);
    haupt->addWidget(fensterbau::kopf(
        this, QStringLiteral("Nachkalkulation Kundenaufträge"),
        QStringLiteral("Führen Sie hier die Nachkalkulation für Kundenaufträge anhand der gesetzen Filterkriterien "
                       "durch. Sie haben danach die Möglichkeit, die Ergebnisse als CSV-Datei zu exportieren."),
        60));
    auto* oben = new QHBoxLayout;
    auto* filter = benannt(new QGroupBox(QStringLiteral("Filter"), this), "pnl_Filter");
    auto* fl = new QGridLayout(filter);
    tAuftrNr = benannt(new QLineEdit(filter), "tAuftrNr");
    // The upper limit of nine digits keeps typed numbers within a 32-bit int, which AuftragNr()
    // relies on when it converts the text.
    tAuftrNr->setValidator(new QIntValidator(0, 999999999, tAuftrNr));
    tAufpos = benannt(new QLineEdit(filter), "tAufpos");
    tAufpos->setValidator(new QIntValidator(0, 999999, tAufpos));
    VonLieferdatum = fensterbau::datumsfeld(filter, "VonLieferdatum");
    BisLieferdatum = fensterbau::datumsfeld(filter, "BisLieferdatum");
    lcKunde = benannt(new QComboBox(filter), "lcKunde");
    cbStatus = benannt(new QComboBox(filter), "cbStatus");
    // The item data, not the visible text, goes into the filter. "No selection" must stay at index
    // 0, because the status clear button resets to that index.
    cbStatus->addItem(QStringLiteral("<Keine Auswahl>"), QStringLiteral("X"));
    cbStatus->addItem(QStringLiteral("Erledigte Aufträge"), QStringLiteral("J"));
    cbStatus->addItem(QStringLiteral("Offene Aufträge"), QStringLiteral("N"));
    tArtikelNr = benannt(new QLineEdit(filter), "tArtikelNr");
    // Makes one small X button that runs the given action. The object name must follow the pattern
    // btn_...Leeren, otherwise "Alle Filter zurücksetzen" does not find the button.
    const auto leeren = [filter](const char* name, std::function<void()> aktion) {
        auto* k = fensterbau::knopf(filter, QLatin1String(name), QStringLiteral("X"));
        k->setMaximumWidth(28);
        QObject::connect(k, &QPushButton::clicked, k, aktion);
        return k;
    };
    fl->addWidget(new QLabel(QStringLiteral("Auftragsnummer"), filter), 0, 0);
    fl->addWidget(tAuftrNr, 0, 1);
    fl->addWidget(new QLabel(QStringLiteral("Position"), filter), 0, 2);
    fl->addWidget(tAufpos, 0, 3);
    fl->addWidget(leeren("btn_AuftragLeeren", [this] { tAuftrNr->clear(); tAufpos->clear(); }), 0, 4);
    fl->addWidget(new QLabel(QStringLiteral("Lieferung"), filter), 1, 0);
    fl->addWidget(VonLieferdatum, 1, 1);
    fl->addWidget(new QLabel(QStringLiteral("bis"), filter), 1, 2);
    fl->addWidget(BisLieferdatum, 1, 3);
    fl->addWidget(leeren("btn_LieferdatumLeeren", [this] {
                      fensterbau::datumLeeren(VonLieferdatum);
                      fensterbau::datumLeeren(BisLieferdatum);
                  }),
                  1, 4);
    fl->addWidget(new QLabel(QStringLiteral("Kunde"), filter), 2, 0);
    fl->addWidget(lcKunde, 2, 1, 1, 3);
    fl->addWidget(leeren("btn_KundeLeeren", [this] { lcKunde->setCurrentIndex(0); }), 2, 4);
    fl->addWidget(new QLabel(QStringLiteral("Status"), filter), 3, 0);
    fl->addWidget(cbStatus, 3, 1, 1, 3);
    fl->addWidget(leeren("btn_StatusLeeren", [this] { cbStatus->setCurrentIndex(0); }), 3, 4);
    fl->addWidget(new QLabel(QStringLiteral("Artikelnummer%"), filter), 4, 0);
    fl->addWidget(tArtikelNr, 4, 1, 1, 3);
    fl->addWidget(leeren("btn_ArtikelLeeren", [this] { tArtikelNr->clear(); }), 4, 4);
    auto* alle = fensterbau::knopf(filter, QStringLiteral("btn_FilterLeeren"),
                                   QStringLiteral("Alle Filter zurücksetzen"));
    connect(alle, &QPushButton::clicked, this, [this] {
        // Resets the filter by clicking each single clear button, so a new filter field with a
        // properly named button is included without a change here. This button matches the pattern
        // itself and has to be skipped, or its click would call this handler again without end.
        for (QPushButton* k : findChildren<QPushButton*>(QRegularExpression(QStringLiteral("^btn_.*Leeren$"))))
            if (k->objectName() != QLatin1String("btn_FilterLeeren"))
                k->click();
    });
    fl->addWidget(alle, 5, 0, 1, 5);
    oben->addWidget(filter, 1);
    auto* sortierung = benannt(new QGroupBox(QStringLiteral("Sortierung"), this), "pnl_Sortierung");
    auto* sl = new QVBoxLayout(sortierung);
    lvw_Sortierung = benannt(new QListWidget(sortierung), "lvw_Sortierung");
    // These texts are also the sort keys that Filter() passes on, and "Auftrag" is looked up by
    // its text in Ermitteln(). Renaming an entry therefore changes more than the display.
    for (const char* s : {"Artikelnummer", "Auftrag", "Lieferdatum", "Kunde"}) {
        auto* i = new QListWidgetItem(QString::fromUtf8(s), lvw_Sortierung);
        i->setFlags(i->flags() | Qt::ItemIsUserCheckable);
        // Only "Auftrag" starts out checked, so the first run already has a sort order.
        i->setCheckState(i->text() == QLatin1String("Auftrag") ? Qt::Checked : Qt::Unchecked);
    }
    sl->addWidget(lvw_Sortierung);
    auto* richtung = new QButtonGroup(sortierung);
    rb_Aufsteigend = benannt(new QRadioButton(QStringLiteral("Aufsteigend"), sortierung), "rb_Aufsteigend");
    rb_Absteigend = benannt(new QRadioButton(QStringLiteral("Absteigend"), sortierung), "rb_Absteigend");
    richtung->addButton(rb_Aufsteigend);
    richtung->addButton(rb_Absteigend);
    // One direction is preselected. The button group keeps the two exclusive, so Filter() needs to
    // ask only rb_Absteigend.
    rb_Aufsteigend->setChecked(true);
    sl->addWidget(rb_Aufsteigend);
    sl->addWidget(rb_Absteigend);
    oben->addWidget(sortierung);
    haupt->addLayout(oben);

    wowgrd_Nachkalkulation_Kundenauftraege =
        benannt(new QTableWidget(0, int(kTitel.size()), this), "wowgrd_Nachkalkulation_Kundenauftraege");
    wowgrd_Nachkalkulation_Kundenauftraege->setHorizontalHeaderLabels(kTitel);
    wowgrd_Nachkalkulation_Kundenauftraege->setEditTriggers(QAbstractItemView::NoEditTriggers);
    wowgrd_Nachkalkulation_Kundenauftraege->setSelectionBehavior(QAbstractItemView::SelectRows);
    // A click on a column header opens the record belonging to the current row instead of sorting.
    // Grid rows and m_zeilen share the same index, which holds only as long as the grid is not
    // sorted on its own.
    connect(wowgrd_Nachkalkulation_Kundenauftraege->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int s) {
        const int r = wowgrd_Nachkalkulation_Kundenauftraege->currentRow();
        // With no current row currentRow() is -1, so clicks on an empty grid end here.
        if (r < 0 || r >= m_zeilen.size())
            return;
        const QVariantMap& z = m_zeilen.at(r);
        // The numbers are positions in Spalten(): 0 is the order, 2 the customer, 5 the article.
        // Those are the columns with an asterisk in the title; moving a column means adjusting
        // these numbers too.
        if (s == 0)
            _Satzfenster_Oeffnen(QStringLiteral("TFAuftrag"), z.value(QStringLiteral("O_IAUFTRAGNR")).toString(), this);
        else if (s == 2)
            _Satzfenster_Oeffnen(QStringLiteral("TFKunden"), z.value(QStringLiteral("O_CKUNDENNR")).toString(), this);
        else if (s == 5)
            _Satzfenster_Oeffnen(QStringLiteral("TFArtikel"), z.value(QStringLiteral("O_CARTIKELNR")).toString(), this);
    });
    haupt->addWidget(wowgrd_Nachkalkulation_Kundenauftraege, 1);
    auto* fuss = new QHBoxLayout;
    fuss->addStretch(1);
    m_knoepfe = new TKnopfzeile(this, fuss);
    btn_Aktualisieren = m_knoepfe->Knopf("btn_Aktualisieren", QStringLiteral("Aktualisieren"), [this] { Ermitteln(); });
    btn_CSVExport = m_knoepfe->Knopf("btn_CSVExport", QStringLiteral("CSV-Export"), [this] { CSV_Export(); });
    btn_Schliessen = m_knoepfe->Knopf("btn_Schliessen", QStringLiteral("Schließen"), [this] { close(); });
    haupt->addLayout(fuss);
}

TFNkKundenauftrag::~TFNkKundenauftrag() = default;

// Loads the customers and then applies the form key, so the fields are prefilled; it does not
// start a run itself.
void TFNkKundenauftrag::FormCreate()
{
    for (TKnopfzeile* z : findChildren<TKnopfzeile*>())
        z->Rechte_Merken();
    // The empty entry is added before the query, so index 0 means "no customer" even if loading
    // fails. The customer clear button depends on that.
    lcKunde->addItem(QString(), QString());
    try {
        using namespace datenzugriff;
        mv::db::Transaction t;
        t.setParams(rcParameter());
        TransaktionsWaechter ta(gebunden(&t));
        auto q = abfrage(&t, QStringLiteral("select k.KUNDENNR, k.SUCHNAME, k.PLZ_ORT from KUNDEN k order by k.SUCHNAME"));
        // The user sees name and number, such as "Muster  (4711)", while the item data holds the
        // number alone, which is what Filter() reads. If the query fails midway, the customers
        // added so far remain in the list.
        for (q->open(); !q->eof(); q->next())
            lcKunde->addItem(q->field(1).asString() + QStringLiteral("  (") + q->field(0).asString() + QLatin1Char(')'),
                             q->field(0).asString());
        q->close();
        ta.festschreiben();
    } catch (const std::exception&) {
        // without the customers the filter offers none
    }
    const TFormularSchluessel s = _Formularschluessel(this);
    // toInt() yields 0 for an empty or non-numeric key, so only a positive number reaches the
    // field and otherwise it stays blank. The position below follows the same rule.
    if (s.Schluessel.trimmed().toInt() > 0)
        setAuftragNr(s.Schluessel.trimmed().toInt());
    if (s.Schluessel_2.trimmed().toInt() > 0)
        setAufPos(s.Schluessel_2.trimmed().toInt());
}

// F8 in the article field opens the article list; other keys, and F8 elsewhere, go on to the base
// class.
void TFNkKundenauftrag::keyDown(mv::vcl::KeyEventArgs& args)
{
    if (args.key == Qt::Key_F8 && tArtikelNr->hasFocus()) {
        // The key is cleared before the selection opens and the base class is not called, so F8
        // counts as handled even when nothing is chosen. In that case the field keeps its text.
        args.key = 0;
        QString nr;
        if (_Artikelliste_Auswahl(nr) && !nr.isEmpty())
            tArtikelNr->setText(nr);
        return;
    }
    TFQuorForm_MV::keyDown(args);
}

// Returns 0 for an empty field, so 0 stands for "no order number".
int TFNkKundenauftrag::AuftragNr() const
{
    return tAuftrNr->text().trimmed().toInt();
}

// The counterpart of AuftragNr(): 0 or a negative number empties the field instead of showing "0",
// so setting 0 reads back as 0.
void TFNkKundenauftrag::setAuftragNr(int Nr)
{
    tAuftrNr->setText(Nr > 0 ? QString::number(Nr) : QString());
}

int TFNkKundenauftrag::AufPos() const
{
    return tAufpos->text().trimmed().toInt();
}

void TFNkKundenauftrag::setAufPos(int Pos)
{
    tAufpos->setText(Pos > 0 ? QString::number(Pos) : QString());
}

QString TFNkKundenauftrag::ArtikelNr() const
{
    return tArtikelNr->text().trimmed();
}

void TFNkKundenauftrag::setArtikelNr(const QString& Nr)
{
    tArtikelNr->setText(Nr.trimmed());
}

QDate TFNkKundenauftrag::LieferDatumVon() const
{
    return fensterbau::datum(VonLieferdatum);
}

// QDateEdit ignores an invalid QDate, so such a value leaves the field as it is. Emptying goes
// through fensterbau::datumLeeren, as the clear button does.
void TFNkKundenauftrag::setLieferDatumVon(const QDate& D)
{
    VonLieferdatum->setDate(D);
}

QDate TFNkKundenauftrag::LieferDatumBis() const
{
    return fensterbau::datum(BisLieferdatum);
}

void TFNkKundenauftrag::setLieferDatumBis(const QDate& D)
{
    BisLieferdatum->setDate(D);
}

// Takes a snapshot of the input fields without changing them; Ermitteln() calls it again after it
// has altered the sort list.
TNKKundenFilter TFNkKundenauftrag::Filter() const
{
    TNKKundenFilter f;
    f.AuftragNr = AuftragNr();
    f.AufPos = AufPos();
    f.ArtikelNr = ArtikelNr();
    f.Status = cbStatus->currentData().toString();
    f.KundenNr = lcKunde->currentData().toString();
    f.LieferVon = LieferDatumVon();
    f.LieferBis = LieferDatumBis();
    // The checked entries are collected from top to bottom, so the list position sets their order:
    // with "Kunde" and "Artikelnummer" checked the result is Artikelnummer, Kunde, whichever was
    // checked first.
    for (int i = 0; i < lvw_Sortierung->count(); ++i)
        if (lvw_Sortierung->item(i)->checkState() == Qt::Checked)
            f.Sortierung << lvw_Sortierung->item(i)->text();
    f.Absteigend = rb_Absteigend->isChecked();
    return f;
}

// Runs the calculation and rebuilds the grid from scratch. The update button stays locked
// meanwhile, and the wait cursor lasts until the method ends.
void TFNkKundenauftrag::Ermitteln()
{
    m_knoepfe->Freigeben(btn_Aktualisieren, false);
    mv::vcl::WaitCursor sanduhr;
    // If the user has unchecked everything, "Auftrag" is checked again, visibly in the list. This
    // must happen before the filter is read for the calculation, so that the fallback is part of
    // it.
    if (Filter().Sortierung.isEmpty())
        for (int i = 0; i < lvw_Sortierung->count(); ++i)
            if (lvw_Sortierung->item(i)->text() == QLatin1String("Auftrag"))
                lvw_Sortierung->item(i)->setCheckState(Qt::Checked);
    const TErgebnis<QList<QVariantMap>> r = nkkundenauftrag::Ermitteln(Filter());
    // A failed run leaves an empty list, so the error is shown, the grid is cleared and old
    // figures can no longer be exported.
    m_zeilen = r.wertOder({});
    if (!r)
        _Ergebnis_Zeigen(r, QStringLiteral("TFNkKundenauftrag._Nachkalkulation_Ermitteln"));
    QTableWidget* g = wowgrd_Nachkalkulation_Kundenauftraege;
    g->setRowCount(0);
    const QLocale de(QLocale::German);
    for (const QVariantMap& z : std::as_const(m_zeilen)) {
        const int zeile = g->rowCount();
        g->insertRow(zeile);
        for (int s = 0; s < Spalten().size(); ++s) {
            const QString& feld = Spalten().at(s);
            const QVariant v = z.value(feld);
            QString text;
            // The prefix O_D marks numbers, except for the delivery date, which shares it and
            // needs its own format. Numbers are shown in German style without decimals: 1234.56
            // becomes "1.235".
            if (feld.startsWith(QLatin1String("O_D")) && feld != QLatin1String("O_DLIEFDATUM"))
                text = de.toString(v.toDouble(), 'f', 0);
            else if (feld == QLatin1String("O_DLIEFDATUM"))
                text = v.toDate().toString(QStringLiteral("dd.MM.yyyy"));
            else
                text = v.toString();
            auto* item = new QTableWidgetItem(text);
            // Applies to planned and actual profit alike: red below zero, green above, no colour
            // at exactly zero. The test uses the unrounded value, so a profit of 0.4 is shown as
            // "0" yet still green.
            if (feld.startsWith(QLatin1String("O_DGEWINN"))) {
                item->setData(Qt::UserRole, v.toDouble());
                if (v.toDouble() < 0)
                    item->setBackground(QColor(0xFF, 0x80, 0x80));
                else if (v.toDouble() > 0)
                    item->setBackground(QColor(0x80, 0xFF, 0x80));
            }
            g->setItem(zeile, s, item);
        }
    }
    // Selecting the first row gives the header clicks a current record right after the run.
    if (!m_zeilen.isEmpty())
        g->setCurrentCell(0, 0);
    m_knoepfe->Freigeben(btn_Aktualisieren, true);
}

// Writes the records of the last run, not the current filter input; changes to the filter count
// only after another run.
void TFNkKundenauftrag::CSV_Export()
{
    if (m_zeilen.isEmpty()) {
        mv::vcl::messageDlg(QStringLiteral("Es sind keine Daten zum Exportieren vorhanden.\r\nBitte führen Sie Sie ggf. "
                                           "die Nachkalkulation aus."),
                            mv::vcl::MsgType::Information, mv::vcl::mbOK);
        return;
    }
    // The time down to the second in the suggested name keeps successive exports apart.
    QString datei = QStringLiteral("Nachkalkulation_Kundenauftraege_")
                    + QDateTime::currentDateTime().toString(QStringLiteral("ddMMyy_hhmmss")) + QStringLiteral(".csv");
    if (!_Datei_Dialog(this, QStringLiteral("*.csv"), QStringLiteral("CSV-Dateien|*.csv"), Aktuelles_Benutzerverzeichnis,
                       QStringLiteral("CSV-Datei für Export auswählen"), datei, false, false, false, false))
        return;
    QStringList kopf;
    // Turns "Auftrag\nNummer *" into "Auftrag Nummer *", so that the header has no line breaks
    // inside its titles.
    for (const QString& t : kTitel)
        kopf << QString(t).replace(QLatin1Char('\n'), QLatin1Char(' '));
    QList<QVariantList> zeilen;
    for (const QVariantMap& z : std::as_const(m_zeilen)) {
        // Takes the values from the records, not the grid texts, so amounts reach the writer
        // without the rounding of the display. Looping over Spalten() keeps them under the
        // matching titles.
        QVariantList w;
        for (const QString& s : Spalten())
            w << z.value(s);
        zeilen << w;
    }
    // A failed write ends here with a message, so the question about opening the file comes only
    // after a successful export.
    if (!_CSV_Schreiben(datei, kopf, zeilen)) {
        mv::vcl::messageDlg(QStringLiteral("Der Export in Datei '") + datei + QStringLiteral("' ist fehlgeschlagen."),
                            mv::vcl::MsgType::Information, mv::vcl::mbOK);
        return;
    }
    // only the file just written is opened
    if (mv::vcl::messageDlg(QStringLiteral("Die Daten wurden erfolgreich exportiert.\r\n\r\nMöchten Sie die Export-Datei "
                                           "jetzt öffnen?"),
                            mv::vcl::MsgType::Confirmation, mv::vcl::mbYes | mv::vcl::mbNo)
        == mv::vcl::mrYes)
        _Ergebnis_Zeigen(_Datei_Ausfuehren(datei, QString(), 1, this), QStringLiteral("_Datei_Ausfuehren"));
}
