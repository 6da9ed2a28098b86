/*
 * Collects the minutes, work centre, quantity and storage locations of one operation, checks them
 * and hands them back through Ergebnis and the lists in m_daten. The constructor builds the
 * widgets and signal links; Vorbereiten must run before the dialog is used, because it supplies
 * m_daten and picks the page: parts list for an order position, Multilager for the last operation,
 * a single location otherwise. On the Multilager page a scan goes through Lagerort_Scannen to a
 * table row, and an edited quantity through Menge_Setzen to the sum and the proposed consumption.
 * m_orte and m_unterteile hold the data that the tables mirror. btnVerbuchenClick runs the checks
 * in sequence and fills the results at its end.
 */
#include "shopfloor/terminal/fzeiteingabe4tarv.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <memory>

#include "core/data/dataglobal.h"
#include "core/forms/knopfzeile.h"
#include "core/forms/fensterbau.h"
#include "platform/vcl/messages.h"
#include "shopfloor/variants/zeitdialogdaten.h"
#include "shopfloor/deviations/fzeitabwassisttarv.h"

using fensterbau::benannt;

namespace {

// The German locale is fixed here, so the display does not follow the settings of the terminal:
// 2.5 is shown as "2,50".
QString zweiStellen(double d)
{
    return QLocale(QLocale::German).toString(d, 'f', 2);
}

// a number as typed, with a decimal comma or point
bool zahlLesen(const QString& text, double& wert)
{
    QString t = text.trimmed();
    // An empty field counts as 0 and is valid, so a worker may leave a time blank. Callers that
    // need an entry have to test for emptiness themselves.
    if (t.isEmpty()) {
        wert = 0;
        return true;
    }
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    wert = t.toDouble(&ok);
    return ok;
}

// For the totals that the code fills in: the worker can read and select them but not change them.
QLineEdit* nurLesen(QWidget* eltern, const char* name)
{
    auto* e = benannt(new QLineEdit(eltern), name);
    e->setReadOnly(true);
    return e;
}

} // namespace

// m_auftragsdaten gets a transaction of its own for the order position's remark. It is separate
// from m_daten, which stays null until Vorbereiten.
TfZeiteingabe4Tarv::TfZeiteingabe4Tarv(QWidget* owner)
    : TFQuorForm_MV(owner),
      m_auftragsdaten(std::make_unique<TZeitdialogDaten>(fensterbau::transaktion(this, "ta_Auftragsposition")))
{
    setObjectName(QStringLiteral("fZeiteingabe4Tarv"));
    setClassName(QStringLiteral("TfZeiteingabe4Tarv"));
    setCaption(QStringLiteral("Zeit- und Mengeneingabe"));
    // Lets the form see keys before the focused field does, so keyDown gets F5, F6 and Esc from
    // wherever the worker is typing.
    setKeyPreview(true);
    resize(760, 620);
    auto* v = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    edRuestzeit = benannt(new QLineEdit(QStringLiteral("0"), this), "edRuestzeit");
    edFertigZeit = benannt(new QLineEdit(QStringLiteral("0"), this), "edFertigZeit");
    edBemerkung = benannt(new QLineEdit(this), "edBemerkung");
    lpKostenSt = benannt(new QComboBox(this), "lpKostenSt");
    // Editable, so a number outside the offered list can be typed too. btnVerbuchenClick therefore
    // checks that the work centre exists.
    lpKostenSt->setEditable(true);
    edMengeGesamt = nurLesen(this, "edMengeGesamt");
    edMengeGebucht = nurLesen(this, "edMengeGebucht");
    edMengeRest = nurLesen(this, "edMengeRest");
    form->addRow(QStringLiteral("Rüstzeit:"), edRuestzeit);
    form->addRow(QStringLiteral("Fertigungszeit:"), edFertigZeit);
    form->addRow(QStringLiteral("Kostenstelle:"), lpKostenSt);
    form->addRow(QStringLiteral("Bemerkung:"), edBemerkung);
    form->addRow(QStringLiteral("Gesamt-Menge:"), edMengeGesamt);
    form->addRow(QStringLiteral("gebuchte Menge:"), edMengeGebucht);
    form->addRow(QStringLiteral("Rest-Menge:"), edMengeRest);
    v->addLayout(form);

    pcLagerorte = benannt(new QTabWidget(this), "pcLagerorte");
    auto* seite1 = new QWidget(pcLagerorte);
    auto* f1 = new QFormLayout(seite1);
    edMenge = benannt(new QLineEdit(seite1), "edMenge");
    edLagerort = benannt(new QLineEdit(seite1), "edLagerort");
    edInfo = benannt(new QLineEdit(seite1), "edInfo");
    f1->addRow(QStringLiteral("Menge:"), edMenge);
    f1->addRow(QStringLiteral("neuer Lagerort:"), edLagerort);
    f1->addRow(QStringLiteral("Infotext:"), edInfo);
    pcLagerorte->addTab(seite1, QStringLiteral("Lagerort"));

    auto* seite2 = new QWidget(pcLagerorte);
    auto* f2 = new QVBoxLayout(seite2);
    f2->addWidget(new QLabel(QStringLiteral("Fertiges Teil zubuchen:"), seite2));
    // Rows are kept in step with m_orte: row n shows m_orte[n]. Sorting the table or removing a
    // row on one side alone would put quantities at the wrong location.
    dbgrdLagerorteHT = benannt(new QTableWidget(0, 3, seite2), "dbgrdLagerorteHT");
    dbgrdLagerorteHT->setHorizontalHeaderLabels({QStringLiteral("Lagerort"), QStringLiteral("Menge"),
                                                 QStringLiteral("Infotext")});
    f2->addWidget(dbgrdLagerorteHT);
    auto* scan = new QHBoxLayout;
    edMultilagerScan = benannt(new QLineEdit(seite2), "edMultilagerScan");
    edMultilagerSumme = nurLesen(seite2, "edMultilagerSumme");
    scan->addWidget(new QLabel(QStringLiteral("Lagerort scannen:"), seite2));
    scan->addWidget(edMultilagerScan);
    scan->addWidget(new QLabel(QStringLiteral("Mengen summiert"), seite2));
    scan->addWidget(edMultilagerSumme);
    f2->addLayout(scan);
    f2->addWidget(new QLabel(QStringLiteral("Teile-/Materialverbrauch abbuchen - Bitte Verbrauch bei jeweiligen "
                                            "Lagerorten eintragen. Ein Verbrauch ohne Lagerbestand kann nicht gebucht "
                                            "werden !"),
                             seite2));
    dbgrdLagerorteUT = benannt(new QTableWidget(0, 6, seite2), "dbgrdLagerorteUT");
    dbgrdLagerorteUT->setHorizontalHeaderLabels({QStringLiteral("Teile-Nr."), QStringLiteral("Bezeichnung"),
                                                 QStringLiteral("reserviert"), QStringLiteral("Lagerort"),
                                                 QStringLiteral("Bestand"), QStringLiteral("Verbrauch")});
    f2->addWidget(dbgrdLagerorteUT);
    pcLagerorte->addTab(seite2, QStringLiteral("Multilager"));
    grdStueckliste = benannt(new QTableWidget(0, 3, pcLagerorte), "grdStueckliste");
    grdStueckliste->setHorizontalHeaderLabels(
        {QStringLiteral("Teile-Nr."), QStringLiteral("Bezeichnung"), QStringLiteral("Menge")});
    grdStueckliste->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdStueckliste->setSelectionMode(QAbstractItemView::SingleSelection);
    grdStueckliste->setEditTriggers(QAbstractItemView::NoEditTriggers);
    pcLagerorte->addTab(grdStueckliste, QStringLiteral("Stückliste"));
    v->addWidget(pcLagerorte, 1);

    auto* k = new QHBoxLayout;
    k->addWidget(new QLabel(QStringLiteral("Mit Tab von Feld zu Feld, Esc bricht ab, Return bucht."), this));
    k->addStretch();
    btnVerbuchen = fensterbau::knopf(this, QStringLiteral("btnVerbuchen"), QStringLiteral("verbuchen (F6)"));
    btnAbbrechen = fensterbau::knopf(this, QStringLiteral("btnAbbrechen"), QStringLiteral("Abbrechen"));
    k->addWidget(btnVerbuchen);
    k->addWidget(btnAbbrechen);
    v->addLayout(k);

    connect(btnVerbuchen, &QPushButton::clicked, this, [this] { btnVerbuchenClick(); });
    connect(btnAbbrechen, &QPushButton::clicked, this, [this] {
        Gebucht = false;
        setModalResult(mv::vcl::mrCancel);
        close();
    });
    // The scanned text is cleared after a success so that the next scan starts in an empty field;
    // after a failure it stays there to be corrected.
    connect(edMultilagerScan, &QLineEdit::returnPressed, this, [this] {
        if (Lagerort_Scannen(edMultilagerScan->text()))
            edMultilagerScan->clear();
    });
    // cellChanged also fires when the code writes a cell, hence the m_fuellen test. Column 1 is
    // the quantity; a change of the info text in column 2 needs no action here, since lagerortText
    // reads it from the table.
    connect(dbgrdLagerorteHT, &QTableWidget::cellChanged, this, [this](int zeile, int spalte) {
        if (m_fuellen || spalte != 1 || zeile >= m_orte.size())
            return;
        double m = 0;
        if (!zahlLesen(dbgrdLagerorteHT->item(zeile, 1)->text(), m)) {
            fehler(QStringLiteral("fehlerhafte Menge !"), dbgrdLagerorteHT);
            return;
        }
        Menge_Setzen(zeile, m);
    });
    // Column 5 is the consumption. The sign is dropped, so "-2" is stored as 2. The table is
    // redrawn in either case, which puts the stored value back when the text was no number and
    // updates the red marking.
    connect(dbgrdLagerorteUT, &QTableWidget::cellChanged, this, [this](int zeile, int spalte) {
        if (m_fuellen || spalte != 5 || zeile >= m_unterteile.size())
            return;
        double m = 0;
        if (zahlLesen(dbgrdLagerorteUT->item(zeile, 5)->text(), m))
            m_unterteile[zeile].Teil.Verbrauch = std::abs(m);
        vorschlaegeZeigen();
    });
}

// Daten is kept as a plain pointer and not deleted here, so it must outlive the dialog. The
// operation is copied, and its fields decide the mode: KostResNr and TeileID both 0 mean an order
// position, which is tested before LetzterAG.
void TfZeiteingabe4Tarv::Vorbereiten(T_dataZeitTarv* Daten, const TTarvArbeitsgang& Arbeitsgang, int PersNr,
                                     const QString& PersName)
{
    m_daten = Daten;
    m_ag = Arbeitsgang;
    m_persNr = PersNr;
    m_persName = PersName;
    // the work centres of the planned one's group, and rework (20)
    const auto angebot = m_daten->Kostenstellen_Angebot(m_ag.SollKostSt);
    if (!angebot)
        mv::vcl::messageDlg(angebot.Meldung(), mv::vcl::MsgType::Error, mv::vcl::mbOK);
    // The entry starts with the number followed by blanks, because btnVerbuchenClick takes the
    // text up to the first blank as the work centre: an entry beginning "20  " gives 20.
    for (const auto& [nr, bez] : angebot.wertOder({}))
        lpKostenSt->addItem(QString::number(nr) + QStringLiteral("  ") + bez, nr);
    // Comes after the entries are added: the first entry added to an empty combo box becomes
    // current and puts its text in the edit field. Without a planned work centre the field is
    // emptied, so the worker has to choose.
    lpKostenSt->setEditText(m_ag.SollKostSt > 0 ? QString::number(m_ag.SollKostSt) : QString());
    edMengeGesamt->setText(zweiStellen(m_ag.Fertigungsmenge));
    // Without a KostResNr there is nothing to look up and the booked quantity is 0; a failed
    // lookup counts as 0 as well.
    const double gebucht = m_ag.KostResNr > 0 ? m_daten->Gebuchte_Menge(m_ag.KostResNr).wertOder(0) : 0;
    edMengeGebucht->setText(zweiStellen(gebucht));
    const double rest = m_ag.Fertigungsmenge - gebucht;
    edMengeRest->setText(zweiStellen(rest));
    // Red means nothing is left to finish. With 10 planned and 4 booked the rest is 6 in black;
    // with 10 booked it is 0 and already red.
    edMengeRest->setStyleSheet(rest > 0 ? QStringLiteral("color: black;") : QStringLiteral("color: red;"));
    if (auftragsposition()) {
        // the parts of the position for one piece; the worker picks the one
        // the time is for
        const TErgebnis<QList<QVariantMap>> liste = m_daten->Stueckliste(m_ag.AuftragNr, m_ag.AufPos);
        if (!liste)
            mv::vcl::messageDlg(liste.Meldung(), mv::vcl::MsgType::Error, mv::vcl::mbOK);
        // Kept beside the table because btnVerbuchenClick uses the selected row as an index into
        // this list. After a failed read it is empty, and then no part can be picked.
        m_stueckliste = liste.wertOder({});
        grdStueckliste->setRowCount(int(m_stueckliste.size()));
        for (int z = 0; z < m_stueckliste.size(); ++z) {
            const QVariantMap& t = m_stueckliste.at(z);
            grdStueckliste->setItem(z, 0, new QTableWidgetItem(t.value(QStringLiteral("TEILENR")).toString()));
            grdStueckliste->setItem(z, 1, new QTableWidgetItem(t.value(QStringLiteral("BEZEICHNUNG")).toString()));
            grdStueckliste->setItem(z, 2, new QTableWidgetItem(zweiStellen(t.value(QStringLiteral("MENGE")).toDouble())));
        }
        // An order position has neither locations nor sub-parts, so both location pages are locked
        // and the parts list is the one page left.
        pcLagerorte->setTabEnabled(0, false);
        pcLagerorte->setTabEnabled(1, false);
        pcLagerorte->setCurrentWidget(grdStueckliste);
        edFertigZeit->setFocus();
    } else if (m_ag.LetzterAG) {
        // The parts list belongs to order positions. Here the finished quantity comes from the
        // scanned locations, so the sum starts at 0 and the focus goes to the scan field.
        pcLagerorte->setTabEnabled(2, false);
        m_unterteile = m_daten->Unterteile_Lagerorte(m_ag.TeileID).wertOder({});
        vorschlaegeZeigen();
        edMultilagerSumme->setText(zweiStellen(0));
        pcLagerorte->setCurrentIndex(1);
        edMultilagerScan->setFocus();
    } else {
        pcLagerorte->setTabEnabled(2, false);
        pcLagerorte->setCurrentIndex(0);
        edMenge->setFocus();
    }
}

// Adds up m_orte and not the cells, so a quantity still being typed does not count until the
// change handler has stored it. Without locations the result is 0.
double TfZeiteingabe4Tarv::summe() const
{
    double s = 0;
    for (const TLagerortMenge& o : m_orte)
        s += o.Menge;
    return s;
}

// Turns the text into a location number and name, then finds or adds its row and opens the
// quantity for typing. Returns false, with the message shown, if the text gives no location.
bool TfZeiteingabe4Tarv::Lagerort_Scannen(const QString& Text)
{
    const TErgebnis<std::pair<int, QString>> ort = m_daten->Lagerort_Aus_Text(Text.toUpper());
    if (!ort) {
        fehler(ort.Meldung(), edMultilagerScan);
        return false;
    }
    // A location scanned a second time leads back to its existing row, so each location number
    // stands in m_orte once and its quantity can be corrected by scanning again.
    int zeile = -1;
    for (int i = 0; i < m_orte.size(); ++i)
        if (m_orte.at(i).LagerortNr == ort->first)
            zeile = i;
    if (zeile < 0) {
        // The list entry and the table row are added together, and the row number is taken before
        // the insert, so both get the same index. The quantity starts at 0 until the worker types
        // it.
        m_orte.append({ort->first, 0});
        m_fuellen = true;
        zeile = dbgrdLagerorteHT->rowCount();
        dbgrdLagerorteHT->insertRow(zeile);
        dbgrdLagerorteHT->setItem(zeile, 0, new QTableWidgetItem(ort->second));
        dbgrdLagerorteHT->setItem(zeile, 1, new QTableWidgetItem(zweiStellen(0)));
        dbgrdLagerorteHT->setItem(zeile, 2, new QTableWidgetItem(QString()));
        // Leaves out the editable flag: the name must keep matching the location number in m_orte.
        // Quantity and info text stay editable.
        dbgrdLagerorteHT->item(zeile, 0)->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        m_fuellen = false;
    }
    dbgrdLagerorteHT->setCurrentCell(zeile, 1);
    dbgrdLagerorteHT->editItem(dbgrdLagerorteHT->item(zeile, 1));
    return true;
}

// Stores the quantity first, because summe() reads m_orte. The proposal is based on the total of
// all rows, not on this row: with 4 at one location and 6 at another, consumption is proposed for
// 10 pieces.
void TfZeiteingabe4Tarv::Menge_Setzen(int Zeile, double Menge)
{
    if (Zeile < 0 || Zeile >= m_orte.size())
        return;
    m_orte[Zeile].Menge = Menge;
    // setText fires cellChanged again, and the handler would call this method once more; the flag
    // breaks that loop. Rewriting the cell also gives it two decimals, so "3,5" becomes "3,50".
    m_fuellen = true;
    dbgrdLagerorteHT->item(Zeile, 1)->setText(zweiStellen(Menge));
    m_fuellen = false;
    edMultilagerSumme->setText(zweiStellen(summe()));
    T_dataZeitTarv::Verbrauch_Vorschlagen(m_unterteile, summe());
    vorschlaegeZeigen();
}

// Rebuilds the whole sub-part table from m_unterteile, so that list has to be changed before the
// call. It leaves m_fuellen false, so a caller that goes on writing cells must set it again.
void TfZeiteingabe4Tarv::vorschlaegeZeigen()
{
    m_fuellen = true;
    dbgrdLagerorteUT->setRowCount(int(m_unterteile.size()));
    for (int i = 0; i < m_unterteile.size(); ++i) {
        const TUnterteilLagerort& u = m_unterteile.at(i);
        const QStringList werte{u.Teil.TeileNr, u.Bezeichnung, zweiStellen(u.ResMenge), u.Teil.Lagerort,
                                zweiStellen(u.Bestand), zweiStellen(u.Teil.Verbrauch)};
        for (int s = 0; s < werte.size(); ++s) {
            auto* item = new QTableWidgetItem(werte.at(s));
            // Consumption can be typed only where the sub-part has a location; the other columns
            // are for reading.
            if (s != 5 || u.Teil.LagerortNr <= 0)
                item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            // The same limit that btnVerbuchenClick enforces: with 5 in stock a consumption of 5
            // is accepted, 6 turns the cell red and is refused on booking.
            if (s == 5 && u.Teil.Verbrauch > u.Bestand) {
                item->setBackground(Qt::red);
                item->setForeground(Qt::white);
            }
            dbgrdLagerorteUT->setItem(i, s, item);
        }
    }
    m_fuellen = false;
}

// The focus is set after the message has been closed, so the worker lands in the field to correct.
// With a null fokus it is left alone.
void TfZeiteingabe4Tarv::fehler(const QString& text, QWidget* fokus, mv::vcl::MsgType art)
{
    mv::vcl::messageDlg(text, art, mv::vcl::mbOK);
    if (fokus)
        fokus->setFocus();
}

// Each failed check shows its message and returns with the dialog still open, so the worker can
// correct and try again. Gebucht and Ergebnis are not touched before all checks have passed.
void TfZeiteingabe4Tarv::btnVerbuchenClick()
{
    if (!m_daten)
        return;
    const bool multilager = m_ag.LetzterAG;
    // 1. consumption within the stock of its location
    if (multilager)
        for (const TUnterteilLagerort& u : std::as_const(m_unterteile))
            if (u.Teil.Verbrauch > 0 && (u.Teil.LagerortNr <= 0 || u.Teil.Verbrauch > u.Bestand)) {
                fehler(QStringLiteral("Der Lagerbestand ist nicht ausreichend ! "), dbgrdLagerorteUT,
                       mv::vcl::MsgType::Warning);
                return;
            }
    // 2. the actual work centre
    const QString kostText = lpKostenSt->currentText().section(QLatin1Char(' '), 0, 0).trimmed();
    bool ok = false;
    const int kostSt = kostText.toInt(&ok);
    // Nothing typed, a plain "0" and text that does not start with a whole number are all treated
    // as a missing work centre.
    if (kostText.isEmpty() || kostText == QLatin1String("0") || !ok) {
        fehler(QStringLiteral("Kostenstelle fehlt !"), lpKostenSt);
        return;
    }
    // A lookup that fails counts as "does not exist", so no time is handed back for an unconfirmed
    // work centre.
    if (!m_daten->Get_KostenSt_Vorhanden(kostSt).wertOder(false)) {
        fehler(QStringLiteral("Kostenstelle ist nicht vorhanden !"), lpKostenSt);
        return;
    }
    // times and quantity
    double ruesten = 0;
    double fertigung = 0;
    if (!zahlLesen(edRuestzeit->text(), ruesten) || !zahlLesen(edFertigZeit->text(), fertigung)) {
        fehler(QStringLiteral("Ungültige Eingabe für Menge und/oder Fertigungszeit!"), edFertigZeit);
        return;
    }
    double menge = 0;
    if (multilager) {
        menge = summe();
    } else if (!zahlLesen(auftragsposition() && edMenge->text().trimmed().isEmpty() ? QStringLiteral("0")
                                                                                   : edMenge->text(),
                          menge)) {
        fehler(QStringLiteral("fehlerhafte Menge !"), edMenge);
        return;
    }
    // The limit is skipped when the setting is "Istmenge" or the operation has no part. A failed
    // lookup gives a limit of 0 and so refuses a quantity above 0. If 10 are entered and 8 are
    // possible, the message names 8,00 and booking stops.
    if (!(_dataGlobal && _dataGlobal->FERTIGMENGE_LAGER_BUCHEN.trimmed() == QLatin1String("Istmenge"))
        && m_ag.TeileID > 0) {
        const double max = m_daten->Get_Max_Buchbare_Menge(m_ag.TeileID, menge).wertOder(0);
        if (max < menge) {
            fehler(QStringLiteral("Maximal buchbare Menge wäre ") + zweiStellen(max), multilager ? nullptr : edMenge,
                   mv::vcl::MsgType::Information);
            return;
        }
    }
    // the part of the position's parts list
    QString teil;
    if (auftragsposition()) {
        const int zeile = grdStueckliste->currentRow();
        // currentRow is -1 while nothing is selected, which is also the case with an empty parts
        // list.
        if (zeile < 0 || zeile >= m_stueckliste.size()) {
            fehler(QStringLiteral("Bitte ein Teil aus der Stückliste wählen !"), grdStueckliste,
                   mv::vcl::MsgType::Information);
            return;
        }
        teil = m_stueckliste.at(zeile).value(QStringLiteral("TEILENR")).toString();
    }
    // 3. a location is required (an order position has no location lists)
    if (!auftragsposition() && (multilager ? m_orte.isEmpty() : edLagerort->text().trimmed().isEmpty())) {
        fehler(QStringLiteral("Eine Buchung ohne Lagerort ist nicht erlaubt. Zeit wird nicht verbucht."), nullptr,
               mv::vcl::MsgType::Information);
        return;
    }
    // Scanned locations were resolved in Lagerort_Scannen; the single typed one is resolved here.
    // A text that gives no location is cleared for a new entry.
    if (!multilager && !auftragsposition()) {
        const TErgebnis<std::pair<int, QString>> ort = m_daten->Lagerort_Aus_Text(edLagerort->text());
        if (!ort) {
            edLagerort->clear();
            fehler(ort.Meldung(), edLagerort);
            return;
        }
        // The resolved name replaces what was typed, because lagerortText reads this field again
        // for the production remark.
        edLagerort->setText(ort->second);
    }
    // 4. the time deviation, justified where the rules ask
    TZeitAbwRahmen rahmen;
    rahmen.AuftragNr = m_ag.AuftragNr;
    rahmen.AuftragPos = m_ag.AufPos;
    rahmen.TeileNr = m_ag.TeileNr;
    rahmen.PersNr = m_persNr;
    rahmen.PersName = m_persName;
    rahmen.IstKostSt = kostSt;
    rahmen.SollKostSt = m_ag.SollKostSt;
    // Compares the production minutes, without the set-up minutes, for the quantity entered. A
    // check that fails stops the booking just as a refused one does.
    const TErgebnis<TZeitAbwPruefung> p = m_daten->ZeitAbw_Pruefen(rahmen, m_ag.KostResNr, fertigung, menge);
    if (!p) {
        fehler(p.Meldung(), nullptr);
        return;
    }
    if (*p == TZeitAbwPruefung::Begruendung_Noetig) {
        std::unique_ptr<TFZeitAbwAssistTarv> grund(mv::vcl::createForm<TFZeitAbwAssistTarv>(this));
        grund->Daten = m_daten;
        grund->showModal();
        // The reason dialog reports through the shared m_daten->ZeitAbw, not through its modal
        // result, so leaving it without a sufficient reason ends the booking here.
        if (!m_daten->ZeitAbw.Begruendet) {
            fehler(QStringLiteral("Die Zeitabweichung wurde nicht ausreichend begründet. Die Zeit kann daher nicht "
                                  "gebucht werden"),
                   nullptr, mv::vcl::MsgType::Warning);
            return;
        }
    }
    // 5. where the finished parts were put goes in front of the order
    // position's production remark
    if (m_ag.AuftragNr > 0 && !auftragsposition()) {
        // The last step that can fail. It stands behind all the checks because it changes the
        // order position: an entry refused earlier leaves the remark untouched, and a second try
        // does not add the location twice.
        const TErgebnis<> r = m_auftragsdaten->Produktionsbemerkung_Ergaenzen(m_ag.AuftragNr, m_ag.AufPos, lagerortText());
        if (!r) {
            fehler(r.Meldung(), nullptr);
            return;
        }
    }
    // 6. the stock lists of the booking
    m_daten->FertigteilLagerorte = multilager ? m_orte : QList<TLagerortMenge>{};
    // Both lists live in m_daten, beyond this dialog, so they are replaced in either mode;
    // otherwise entries of an earlier booking would be carried into this one. Sub-part locations
    // with a consumption of 0 are handed over too.
    m_daten->UnterteilVerbrauch.clear();
    if (multilager)
        for (const TUnterteilLagerort& u : std::as_const(m_unterteile))
            m_daten->UnterteilVerbrauch << u.Teil;
    // 7. what the terminal books
    Ergebnis.Fertigungszeit = fertigung;
    Ergebnis.Ruestzeit = ruesten;
    Ergebnis.Menge = menge;
    Ergebnis.IstKostSt = kostSt;
    Ergebnis.Bemerkung = edBemerkung->text();
    // Filled for an order position; empty for an operation.
    Ergebnis.TeileNr = teil;
    // Set once Ergebnis is complete, as the caller relies on it to decide whether the values
    // count. Cancelling sets it to false.
    Gebucht = true;
    setModalResult(mv::vcl::mrOk);
    close();
}

// Defined here, where TZeitdialogDaten is a complete type: the header only declares it, and the
// unique_ptr needs the full type to delete it.
TfZeiteingabe4Tarv::~TfZeiteingabe4Tarv() = default;

QString TfZeiteingabe4Tarv::lagerortText() const
{
    // The info text follows the location after a comma, "A1" with "links" giving "A1,links". A
    // blank info adds nothing, not even the comma.
    const auto mitInfo = [](const QString& ort, const QString& info) {
        return info.trimmed().isEmpty() ? ort : ort + QLatin1Char(',') + info;
    };
    // By now the field holds the resolved name, since btnVerbuchenClick replaced the typed text
    // before calling this.
    if (!m_ag.LetzterAG)
        return mitInfo(edLagerort->text(), edInfo->text());
    QString text;
    for (int z = 0; z < dbgrdLagerorteHT->rowCount(); ++z) {
        const QTableWidgetItem* ort = dbgrdLagerorteHT->item(z, 0);
        const QTableWidgetItem* info = dbgrdLagerorteHT->item(z, 2);
        text += mitInfo(ort ? ort->text() : QString(), info ? info->text() : QString());
    }
    return text;
}

// Esc goes through the cancel button, so it takes the same path as a click and resets Gebucht. F6
// books and F5 jumps to the set-up minutes; the remaining keys go to the base form.
void TfZeiteingabe4Tarv::keyDown(mv::vcl::KeyEventArgs& args)
{
    if (args.key == Qt::Key_Escape) {
        btnAbbrechen->click();
        args.handled = true;
        return;
    }
    if (args.key == Qt::Key_F6) {
        btnVerbuchenClick();
        args.handled = true;
        return;
    }
    if (args.key == Qt::Key_F5) {
        edRuestzeit->setFocus();
        args.handled = true;
        return;
    }
    TFQuorForm_MV::keyDown(args);
}
