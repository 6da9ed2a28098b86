/*
 * Collects one set of order-confirmation values and writes it into the selected positions of one
 * order. A caller names the order through _Bestellung_Setzen, which loads the position table, and
 * can prefill the fields through _ABDaten_Setzen. On accepting, _ABDaten_Uebernehmen gathers the
 * row numbers of the selected positions, reads the fields back through _ABDaten and passes both to
 * _dataBestell. The dialog ends with mrOk only if that write reports success, so the typed values
 * survive a failed attempt.
 */
#include "purchasing/bestellung/fbestposabdaten.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include "components/infopanel/infopanel.h"
#include "core/data/dataglobal.h"
#include "core/data/transaktionswaechter.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/forms/fensterbau.h"
#include "core/forms/knopfzeile.h"
#include "core/data/datenzugriff.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/vcl/messages.h"

using namespace datenzugriff;

// Builds the widgets and wires the buttons but reads no order data; the position table has no rows
// until _Bestellung_Setzen is called. The widget pointers have no initial value in the class, so
// those that later methods use must be set here.
TFBestPos_ABDaten::TFBestPos_ABDaten(QWidget* owner) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("FBestPos_ABDaten"));
    setClassName(QStringLiteral("TFBestPos_ABDaten"));
    const QString titel = QStringLiteral("Auftragsbestätigungsdaten über mehrere Bestellpositionen");
    setCaption(titel);
    resize(700, 500);
    auto* v = new QVBoxLayout(this);
    v->addWidget(fensterbau::kopf(
        this, titel,
        QStringLiteral("Erfassen Sie hier Auftragsbestätigungsdaten über mehrere Bestellpositionen. Geben Sie die "
                       "erforderlichen AB-Daten ein und wählen Sie die Bestellpositionen aus, in welche die AB-Daten "
                       "übernommen werden sollen.\r\nHinweis: Bereits vorhandene AB-Daten werden hierbei gegebenenfalls "
                       "ersetzt.\r\nMittels [Strg] + [S] können die Daten übernommen werden. Der Dialog wird hierbei "
                       "geschlossen. Mit [ESC] verlassen Sie den Dialog ohne Änderungen."),
        70));
    auto* felder = new QFormLayout;
    chbx_ABErwartet = fensterbau::benannt(new QCheckBox(QStringLiteral("Auftragsbestätigung erwartet"), this),
                                          "chbx_ABErwartet");
    edt_Karenztage = fensterbau::benannt(new QLineEdit(this), "edt_Karenztage");
    dtp_ErwartetAm = fensterbau::datumsfeld(this, "dtp_ErwartetAm");
    chbx_ABErhalten = fensterbau::benannt(new QCheckBox(QStringLiteral("Auftragsbestätigung erhalten"), this),
                                          "chbx_ABErhalten");
    edt_ABNummer = fensterbau::benannt(new QLineEdit(this), "edt_ABNummer");
    dtp_BestaetigtTermin = fensterbau::datumsfeld(this, "dtp_BestaetigtTermin");
    edt_Bemerkung = fensterbau::benannt(new QLineEdit(this), "edt_Bemerkung");
    felder->addRow(QString(), chbx_ABErwartet);
    felder->addRow(QStringLiteral("Karenztage"), edt_Karenztage);
    felder->addRow(QStringLiteral("Erwartet am"), dtp_ErwartetAm);
    felder->addRow(QString(), chbx_ABErhalten);
    felder->addRow(QStringLiteral("Nummer"), edt_ABNummer);
    felder->addRow(QStringLiteral("Bestätigter Termin"), dtp_BestaetigtTermin);
    felder->addRow(QStringLiteral("Bemerkung"), edt_Bemerkung);
    v->addLayout(felder);
    // The -1 in the title matches the initial value of BestellNr; _Bestellung_Setzen replaces
    // both.
    pnl_Positionen = fensterbau::benannt(new QGroupBox(QStringLiteral("Bestellpositionen zu Bestellung -1"), this),
                                         "pnl_Positionen");
    auto* pv = new QVBoxLayout(pnl_Positionen);
    grd_Positionen = fensterbau::benannt(new QTableWidget(0, 2, pnl_Positionen), "grd_Positionen");
    grd_Positionen->setHorizontalHeaderLabels({QStringLiteral("Bestell-\nposition"), QStringLiteral("Teilenummer")});
    // Whole rows are selected, so _ABDaten_Uebernehmen needs to test only the item in column 0.
    grd_Positionen->setSelectionBehavior(QAbstractItemView::SelectRows);
    // In this mode a click toggles one row and leaves the others as they are, so several positions
    // can be picked without holding a key.
    grd_Positionen->setSelectionMode(QAbstractItemView::MultiSelection);
    grd_Positionen->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grd_Positionen->horizontalHeader()->setStretchLastSection(true);
    pv->addWidget(grd_Positionen);
    v->addWidget(pnl_Positionen, 1);
    auto* zeile = new QHBoxLayout;
    const auto knopf = [this, zeile](const char* name, const QString& text) {
        return fensterbau::knopfInZeile(this, zeile, name, text);
    };
    btn_AlleAuswaehlen = knopf("btn_AlleAuswaehlen", QStringLiteral("Alles auswählen"));
    btn_AuswahlAufheben = knopf("btn_AuswahlAufheben", QStringLiteral("Auswahl aufheben"));
    zeile->addStretch(1);
    btn_Uebernehmen = knopf("btn_Uebernehmen", QStringLiteral("Übernehmen"));
    btn_Uebernehmen->setShortcut(QKeySequence(QStringLiteral("Ctrl+S")));
    btn_Abbrechen = knopf("btn_Abbrechen", QStringLiteral("Abbrechen"));
    v->addLayout(zeile);
    setCancelButton(btn_Abbrechen);
    connect(btn_AlleAuswaehlen, &QPushButton::clicked, this, [this] { _Alle_Auswaehlen(true); });
    connect(btn_AuswahlAufheben, &QPushButton::clicked, this, [this] { _Alle_Auswaehlen(false); });
    connect(btn_Uebernehmen, &QPushButton::clicked, this, [this] {
        if (_ABDaten_Uebernehmen())
            setModalResult(mv::vcl::mrOk);
    });
    connect(btn_Abbrechen, &QPushButton::clicked, this, [this] { setModalResult(mv::vcl::mrCancel); });
}

// Can be called repeatedly: title and rows are replaced each time. The rows are removed before the
// number is checked, so a number of 0 or less leaves an empty table rather than the positions of
// the previous order.
void TFBestPos_ABDaten::_Bestellung_Setzen(int Nr)
{
    BestellNr = Nr;
    pnl_Positionen->setTitle(QStringLiteral("Bestellpositionen zu Bestellung ") + QString::number(Nr));
    grd_Positionen->setRowCount(0);
    if (Nr <= 0)
        return;
    mv::db::Transaction t;
    t.setParams(rcParameter());
    gebunden(&t);
    TransaktionsWaechter ta(&t, TransaktionsBeginn::Neu);
    auto q = abfrage(&t,
                     QStringLiteral("select bp.NUMMER, bp.BESTPOS, bp.TEILENR from BESTPOS bp where bp.BESTNR = "
                                    ":iBestellNr order by bp.BESTPOS, bp.NUMMER"),
                     {{QStringLiteral("iBestellNr"), Nr}});
    q->open();
    for (; !q->eof(); q->next()) {
        const int r = grd_Positionen->rowCount();
        grd_Positionen->insertRow(r);
        auto* pos = new QTableWidgetItem(QString::number(q->fieldByName(QStringLiteral("BESTPOS")).asInteger()));
        // The visible text is BESTPOS, while the key kept with the item is NUMMER.
        // _ABDaten_Uebernehmen collects this key; without it the list of keys would consist of
        // empty strings.
        pos->setData(Qt::UserRole, q->fieldByName(QStringLiteral("NUMMER")).asInteger());
        grd_Positionen->setItem(r, 0, pos);
        grd_Positionen->setItem(r, 1, new QTableWidgetItem(q->fieldByName(QStringLiteral("TEILENR")).asString().trimmed()));
    }
    q->close();
    ta.festschreiben();
    // A single position leaves nothing to choose, so it is selected right away; with two or more
    // the user has to select.
    if (grd_Positionen->rowCount() == 1)
        grd_Positionen->selectRow(0);
}

// Only a J, with or without surrounding blanks, ticks a check box; N, an empty text or another
// value clears it. The date fields receive the day alone, so a time of day in the record is lost
// when _ABDaten reads them back.
void TFBestPos_ABDaten::_ABDaten_Setzen(const TBestPos_ABDaten& d)
{
    chbx_ABErwartet->setChecked(d.Erwartet.trimmed() == QLatin1String("J"));
    edt_Karenztage->setText(QString::number(d.KarenzTage));
    // An invalid date empties the field explicitly; otherwise the date of an earlier record would
    // stay visible and be saved with the new values.
    if (d.ErwartetAm.isValid())
        dtp_ErwartetAm->setDate(d.ErwartetAm.date());
    else
        fensterbau::datumLeeren(dtp_ErwartetAm);
    chbx_ABErhalten->setChecked(d.Erhalten.trimmed() == QLatin1String("J"));
    edt_ABNummer->setText(d.Nummer);
    if (d.BestaetigtTermin.isValid())
        dtp_BestaetigtTermin->setDate(d.BestaetigtTermin.date());
    else
        fensterbau::datumLeeren(dtp_BestaetigtTermin);
    edt_Bemerkung->setText(d.Bemerkung);
}

// Reverses _ABDaten_Setzen: check boxes become J or N, never an empty text, and a date becomes
// midnight of that day, or an invalid QDateTime if the field holds no valid date.
TBestPos_ABDaten TFBestPos_ABDaten::_ABDaten() const
{
    TBestPos_ABDaten d;
    bool ok = false;
    const int tage = edt_Karenztage->text().trimmed().toInt(&ok);
    // Empty or non-numeric input counts as 0 days without a message: "14" gives 14, "2 Wochen"
    // gives 0.
    d.KarenzTage = ok ? tage : 0;
    d.Erwartet = chbx_ABErwartet->isChecked() ? QStringLiteral("J") : QStringLiteral("N");
    const QDate erwartet = fensterbau::datum(dtp_ErwartetAm);
    d.ErwartetAm = erwartet.isValid() ? QDateTime(erwartet, QTime(0, 0)) : QDateTime();
    d.Erhalten = chbx_ABErhalten->isChecked() ? QStringLiteral("J") : QStringLiteral("N");
    d.Nummer = edt_ABNummer->text().trimmed();
    const QDate bestaetigt = fensterbau::datum(dtp_BestaetigtTermin);
    d.BestaetigtTermin = bestaetigt.isValid() ? QDateTime(bestaetigt, QTime(0, 0)) : QDateTime();
    d.Bemerkung = edt_Bemerkung->text().trimmed();
    return d;
}

void TFBestPos_ABDaten::_Alle_Auswaehlen(bool Auswaehlen)
{
    if (Auswaehlen)
        grd_Positionen->selectAll();
    else
        grd_Positionen->clearSelection();
}

// Hands over the keys as one comma-separated string, for example 12,15,18, together with a single
// record that serves all of them. The return value on the normal path is what _Ergebnis_Zeigen
// makes of the outcome of the write.
bool TFBestPos_ABDaten::_ABDaten_Uebernehmen()
{
    QStringList nummern;
    for (int r = 0; r < grd_Positionen->rowCount(); ++r)
        if (grd_Positionen->item(r, 0)->isSelected())
            nummern << grd_Positionen->item(r, 0)->data(Qt::UserRole).toString();
    if (nummern.isEmpty()) {
        mv::vcl::messageDlg(QStringLiteral("Bitte wählen Sie mindestens eine Bestellposition aus."),
                            mv::vcl::MsgType::Information, mv::vcl::mbOK);
        return false;
    }
    if (!_dataBestell)
        return false;
    return _Ergebnis_Zeigen(_dataBestell->_BestPos_Set_ABDaten(nummern.join(QLatin1Char(',')), _ABDaten()),
                            QStringLiteral("T_dataBestell._BestPos_Set_ABDaten()"));
}
