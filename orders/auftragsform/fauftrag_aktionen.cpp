// The commands of the order form: rights inside the actions, windows of
// other areas by class name, copying and deleting orders and positions,
// printing.
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "components/grid/dbgrid.h"
#include "core/data/dataglobal.h"
#include "core/data/transaktionswaechter.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/globals.h"
#include "core/launcher/archivuebergabe.h"
#include "core/launcher/bereichszugriff.h"
#include "output/print/druckedipartner.h"
#include "core/launcher/formuebergabe.h"
#include "core/launcher/formularregister.h"
#include "core/launcher/formularstarter.h"
#include "orders/auswahl/aufoffpos.h"
#include "orders/auftragsform/fauftrag.h"
#include "orders/aktionen/abrufauftrag.h"
#include "orders/daten/belege/auftragsbeleg.h"
#include "orders/daten/belege/edischnittstelle.h"
#include "orders/daten/auftragsarten.h"
#include "orders/daten/dataauftrag.h"
#include "output/print/datareport.h"
#include "core/data/datenzugriff.h"
#include "output/print/raveprintdialog.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/report/project.h"
#include "platform/vcl/dbdateedit.h"
#include "platform/vcl/dbedit.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/waitcursor.h"
#include "core/forms/fehlermeldung.h"

using mv::vcl::messageDlg;
using mv::vcl::MsgType;

void TFAuftrag::keinePositionMelden()
{
    messageDlg(QStringLiteral("Es ist keine Auftragsposition vorhanden."), MsgType::Information, mv::vcl::mbOK);
}


// --- rights, other areas ---------------------------------------------------------------------------

bool TFAuftrag::rechtPruefen(QWidget* Komponente)
{
    // The objectName is looked up among the controls refused when the form was created, so a
    // refused control ends here with one message and the form's own right is not asked. A null
    // Komponente skips this test and leaves the decision to the form's right.
    if (Komponente && m_rechtVerweigert.contains(Komponente->objectName())) {
        messageDlg(QStringLiteral("Sie haben nicht die erforderliche Berechtigung !"), MsgType::Warning, mv::vcl::mbOK);
        return false;
    }
    return !_dataGlobal || _Ergebnis_Zeigen(_dataGlobal->_Formular_Recht_Pruefen(this));
}

// The other window learns the order only through its key: the order number first, the current
// AUFPOS second. Without positions the second part is an empty string. A pending edit is posted
// before, and when that is refused the window does not open.
void TFAuftrag::formularOeffnen(const QString& Klasse)
{
    if (!_Speichern_Ausstehend())
        return;
    _Formular_Oeffnen(Klasse, false, this,
                      TFormularSchluessel(QString::number(Auftragsnummer()),
                                          positionenVorhanden() ? posFeld("AUFPOS") : QString()));
}

// Only unlocks the date field and puts the cursor there. The head is neither put into edit nor
// posted here, so a typed date follows the normal way of the head's data.
void TFAuftrag::abDatumFreigeben()
{
    if (!qryAufstamm->active() || qryAufstamm->isEmpty())
        return;
    // The menu entry is a QAction and no QWidget, so rechtPruefen cannot take it. rechtFuer goes
    // by name and stays silent, which is why the message is shown here.
    if (!rechtFuer(pmi_ABDatumAendern->objectName())) {
        messageDlg(QStringLiteral("Sie haben nicht die erforderliche Berechtigung !"), MsgType::Warning, mv::vcl::mbOK);
        return;
    }
    dtp_AufBestDatum->setReadOnly(false);
    dtp_AufBestDatum->setFocus();
}

// Links the current position to a contract position by writing RAAUFTRAGNR and RAAUFPOS. The
// picker is reached by class name only, so data goes in and out through Qt properties: article and
// customer before showModal, the chosen contract and position after it.
void TFAuftrag::mengenkontraktZuordnen()
{
    if (!positionenVorhanden())
        return;
    const QString klasse = QStringLiteral("TFMengenkontraktAuswahl");
    if (!_Bereichsfenster_Fuer_Befehl(klasse))
        return;
    mv::vcl::Form* auswahl = Formularregister().erzeugen(klasse, this);
    if (!auswahl)
        return;
    auswahl->setProperty("ArtikelNr", posFeld("ARTIKELNR").trimmed());
    auswahl->setProperty("KundenNr", kopfFeld("KUNDENUM"));
    auswahl->showModal();
    // Both results are read before free(), since the properties go with the window. A contract
    // number of -1 means that nothing was picked, and the position stays as it was.
    const int vertrag = auswahl->property("Gewaehlt_AuftragNr").toInt();
    const int vertragPos = auswahl->property("Gewaehlt_AufPos").toInt();
    auswahl->free();
    if (vertrag == -1)
        return;
    try {
        // The row may already be in edit from the grid; calling edit() only when needed keeps the
        // user's other pending values, which are then posted together with the link.
        if (!QAufpos->isEditing())
            QAufpos->edit();
        QAufpos->fieldByName(QStringLiteral("RAAUFTRAGNR")).setAsInteger(vertrag);
        QAufpos->fieldByName(QStringLiteral("RAAUFPOS")).setAsInteger(vertragPos);
        QAufpos->post();
    } catch (const std::exception& e) {
        // The exception may come from edit() itself, before the row was in edit, hence the test.
        // Cancelling takes back both link fields together, so no contract number stays without its
        // position.
        if (QAufpos->isEditing())
            QAufpos->cancel();
        if (_dataGlobal)
            _Fehlermeldung(QStringLiteral("TFAuftrag.pmi_OffeneMKZuArtikelClick()"),
                                        QStringLiteral("Fehler beim Übernehmen des Mengenkontraktes in "
                                                       "Auftragsposition.\r\n")
                                            + QString::fromUtf8(e.what()),
                                        QString::fromUtf8(e.what()), &e);
    }
}

// Turns each contract position picked in TFAufOffPos into a new position of the shown order. For
// each pick the quantity is asked, the head's PROJEKTNR is set, and _Neue_AuftragPos builds the
// row that is posted here. The net sum, the reread and the customer number lock follow once after
// the loop.
void TFAuftrag::mengenkontraktHinzufuegen()
{
    // "+ Mengenkontraktartikel" (F9): call-offs from the open contracts
    if (!rechtPruefen(btnRAPos) || !btnRAPos->isEnabled() || Auftragsnummer() <= 0)
        return;
    // Posts an edit still open in the grid, so that the highest position number read further down
    // counts that row too.
    _Aufpos_Speichern();
    const QString klasse = QStringLiteral("TFAufOffPos");
    if (!_Bereichsfenster_Fuer_Befehl(klasse))
        return;
    // the contracts of the order's customer
    auto* picker = qobject_cast<TFAufOffPos*>(
        Formularregister().erzeugen(klasse, nullptr, TFormularSchluessel(QString(), tKundenum->text().trimmed())));
    if (!picker)
        return;
    // The properties must be set before the window is shown modally. The customer was already
    // handed over as the second part of its key.
    picker->setProperty("Auftragsart", 1);  // the open quantity contracts
    picker->setProperty("Kopftitel", QStringLiteral("offene Mengenkontrakte"));
    picker->setCaption(QStringLiteral("offene Mengenkontrakte"));
    if (!_Auswahl_Modal(picker, false).Gewaehlt) {
        picker->free();
        return;
    }
    // The rows are copied out as a list of maps because the picker is freed at once, while the
    // loop below still opens quantity dialogs.
    const QVariantList zeilen = picker->_Gewaehlte_Positionen();
    picker->free();

    // the highest position number + 1, raised before each new position;
    // when it cannot be read no position is made (none numbered from 0)
    int zaehler = _Auftrag_Get_MaxAufpos(Auftragsnummer());
    // With 5 returned, the first pick becomes position 6 and the second 7. A result of 0 or below
    // makes none.
    if (zaehler <= 0)
        return;
    for (const QVariant& z : std::as_const(zeilen)) {
        const QVariantMap k = z.toMap();
        // A column missing from the map gives an invalid QVariant, which converts to an empty text
        // or 0 instead of failing.
        const auto wert = [&k](const char* feld) { return k.value(QLatin1String(feld)); };
        const QString artikel = wert("ARTIKELNR").toString().trimmed();
        double menge = 0;
        QDateTime datum;
        // a cancelled quantity ends the whole action; positions so far stay
        if (!_Artikelmenge_Eingeben(artikel, menge, datum))
            break;
        // An invalid date and 30.12.1899 both count as no date entered; the contract position's
        // own TERMIN then takes its place. If that is invalid too, the new position gets an empty
        // date text.
        if (!datum.isValid() || datum.date() == QDate(1899, 12, 30))
            datum = wert("TERMIN").toDateTime();
        ++zaehler;
        const QString bestellNr = wert("BESTELLNR").toString().trimmed();
        // the head names the contract the call-offs come from
        qryAufstamm->edit();
        // PROJEKTNR is written again for each pick, so after picks from several contracts the head
        // carries the value of the last one.
        qryAufstamm->fieldByName(QStringLiteral("PROJEKTNR")).setValue(auftragaktionen::_Abruf_Projekt(bestellNr));
        qryAufstamm->post();
        // The head is saved in its own transaction, before the position exists. If
        // _Neue_AuftragPos then fails, the head keeps the new PROJEKTNR.
        transaktionBehalten(ta_Aufstamm);
        // On false the error has been reported and the row cancelled, so there is nothing to post
        // and the loop ends. Positions made in earlier rounds stay.
        if (!_Neue_AuftragPos(zaehler, wert("AUFTRAGNR").toInt(), wert("AUFPOS").toInt(), artikel,
                              auftragaktionen::_Abruf_Bezeichnung(wert("ARTIKELBEZ").toString(), bestellNr),
                              datum.isValid() ? datum.toString(QStringLiteral("dd.MM.yyyy")) : QString(), menge,
                              wert("MEHNR").toInt(), wert("EINZELPREIS").toDouble(), wert("PREISMENGE").toDouble(),
                              wert("RABATT").toDouble(), QString(), wert("PREISART").toString(),
                              wert("SKONTOFAEHIG").toString(), wert("BEMERKUNG").toString(), 0, 0,
                              auftragaktionen::_Abruf_Projekt(bestellNr), 0, QStringLiteral("Preis"), -1, -1))
            break;
        // _Neue_AuftragPos leaves the row in edit; without this post the next round would start on
        // an unfinished row.
        QAufpos->post();
    }
    // Runs after a break as well, so the sum also covers the positions made before the action was
    // stopped. The reread comes after the save so that it finds the stored rows.
    _Nettosumme_Berechnen();
    _Aufpos_Speichern();
    _Aufpos_Lesen();
    _Kundennummer_Sperre();
}

// --- copying and deleting orders ----------------------------------------------------------------------

void TFAuftrag::_Auftrag_Kopieren()
{
    // The old number is kept because Auftragsnummer() follows the order shown and changes as soon
    // as the copy is loaded. It is needed later for the way back, the remark and the closing
    // message.
    const int alt = Auftragsnummer();
    if (alt <= 0 || !rechtPruefen(btn_kopieren))
        return;
    if (messageDlg(QStringLiteral("Soll dieser Auftrag mit allen Positionen\r\nin einen neuen Auftrag kopiert werden?"),
                   MsgType::Confirmation, mv::vcl::mbYesNo)
        != mv::vcl::mrYes)
        return;
    // The copying service gets nothing but the order number and cannot see edits held in this
    // form. They are therefore posted and ta_Lokal is committed before it starts.
    if (!_Speichern_Ausstehend())
        return;
    transaktionBehalten(ta_Lokal);
    if (!_dataAuftrag) {
        _Bereich_Nicht_Verfuegbar(QStringLiteral("T_dataAuftrag"));
        return;
    }
    const TErgebnis<int> kopie = _dataAuftrag->_Auftrag_St_Kopieren_2(alt);
    _Ergebnis_Zeigen(kopie, QStringLiteral("T_dataAuftrag._Auftrag_St_Kopieren_2()"));
    // A failed copy has been shown above and becomes 0 here, the mark for "no new order" in the
    // lines below.
    const int neu = kopie.wertOder(0);
    if (neu != 0 && !_dataAuftrag->_Kopie_Hinweis().isEmpty())
        messageDlg(_dataAuftrag->_Kopie_Hinweis(), MsgType::Information, mv::vcl::mbOK);
    // _Auftrag_Laden is tried only with a real number. If there is no copy, or it cannot be
    // loaded, the form returns to the order it came from.
    if (neu == 0 || !_Auftrag_Laden(neu)) {
        _Auftrag_Laden(alt);
        aktualisieren();
        return;
    }
    aktualisieren();
    try {
        qryAufstamm->edit();
        mv::db::Field& b = qryAufstamm->fieldByName(QStringLiteral("BEMERKUNG"));
        // The note goes in front of the remark the copy brought along. Copying order 100 with the
        // remark "X" gives the sentence, an empty line and "X"; with an empty remark, trimmed()
        // removes the line breaks left at the end.
        b.setAsString((QStringLiteral("Auftrag kopiert aus Auftrag ") + QString::number(alt)
                       + QStringLiteral(".\r\n\r\n") + b.asString())
                          .trimmed());
        qryAufstamm->post();
        transaktionBehalten(ta_Aufstamm);
    } catch (const std::exception& e) {
        // A failure here costs only the note. The copy itself exists already, so the method goes
        // on and still reports its number.
        if (qryAufstamm->isEditing())
            qryAufstamm->cancel();
        if (_dataGlobal)
            _Fehlermeldung_Dataset(qryAufstamm, QStringLiteral("TFAuftrag._Auftrag_Kopieren()"),
                                                QStringLiteral("Fehler beim Speichern der Bemerkung.\r\n")
                                                    + QString::fromUtf8(e.what()),
                                                QString(), &e);
    }
    // _Auftrag_Suchen opens whatever number stands in this field, and _Ausgabe calls it before
    // printing. With the old number left here, the next print would switch back to the original
    // order.
    edt_suchtxt->setText(QString::number(neu));
    _Kundennummer_Sperre();
    messageDlg(QStringLiteral("Der Auftrag mit der Nummer ") + QString::number(alt)
                   + QStringLiteral(" wurde in einen\r\nneuen Auftrag mit der Nummer ") + QString::number(neu)
                   + QStringLiteral(" kopiert."),
               MsgType::Information, mv::vcl::mbOK);
}

// Deletes the shown order through T_dataAuftrag and then moves to the order before it. The form
// first saves and rereads, checks for dispositions and asks the user, then lets go of its own
// datasets and transactions before the service deletes.
void TFAuftrag::_Auftrag_Loeschen()
{
    const int nr = Auftragsnummer();
    if (nr <= 0 || !rechtPruefen(btn_loeschen1))
        return;
    m_neuerAuftrag = false;
    if (!_Speichern_Ausstehend())
        return;
    // Reads the order again after the save, so that LAGERAUF and REKLAMATION below come from the
    // stored head.
    _Auftrag_Laden(nr);
    if (!_dataAuftrag) {
        _Bereich_Nicht_Verfuegbar(QStringLiteral("T_dataAuftrag"));
        return;
    }
    if (_dataAuftrag->_Auftrag_Hat_Stueckfert(nr)) {
        messageDlg(QStringLiteral("Für diesen Auftrag existieren bereits Dispositionen!\r\nBitte erst diese "
                                  "Dispositionen in den einzelnen Auftragspositionen löschen!"),
                   MsgType::Warning, mv::vcl::mbOK);
        return;
    }
    if (messageDlg(QStringLiteral("Möchten Sie den gesamten Auftrag mit allen Auftragspositionen löschen?"),
                   MsgType::Confirmation, mv::vcl::mbYesNo)
        != mv::vcl::mrYes)
        return;
    // the requisitions of a stock order's positions are reset, and the
    // reservations and complaints go with the order in the service's one
    // transaction
    if (kopfFeld("LAGERAUF") == QLatin1String("J") && positionenVorhanden()) {
        // The loop moves the current row of QAufpos, and the grid would follow every step with its
        // controls enabled. It must run before the dataset is closed. A reset that fails is shown
        // but does not stop the deletion.
        QAufpos->disableControls();
        for (QAufpos->first(); !QAufpos->eof(); QAufpos->next())
            _Ergebnis_Zeigen(_dataAuftrag->_AufPos_AnforderungenZuruecksetzen(
                                 nr, QAufpos->fieldByName(QStringLiteral("AUFPOS")).asInteger()),
                             QStringLiteral("T_dataAuftrag._AufPos_AnforderungenZuruecksetzen()"));
        QAufpos->enableControls();
    }
    // Read now because the head dataset is closed two lines further down and the service needs the
    // flag.
    const bool reklamation = kopfFeld("REKLAMATION") == QLatin1String("J");
    QAufpos->close();
    qryAufstamm->close();
    // Both transactions are ended, not just committed and kept: the service deletes the same rows
    // in a transaction of its own, and an open one of this form could stand in its way.
    transaktionFestschreiben(ta_Lokal);
    transaktionFestschreiben(ta_Aufstamm);
    if (!_Ergebnis_Zeigen(_dataAuftrag->_Auftrag_Loeschen(nr, reklamation),
                          QStringLiteral("T_dataAuftrag._Auftrag_Loeschen()"))) {
        // The datasets were closed for the deletion, so after a failure the order has to be loaded
        // again to be shown.
        _Auftrag_Laden(nr);
        aktualisieren();
        return;
    }
    edt_suchtxt->clear();
    messageDlg(QStringLiteral("Auftrag ") + QString::number(nr) + QStringLiteral(" wurde gelöscht."),
               MsgType::Information, mv::vcl::mbOK);
    // the order before the deleted number
    QString vorher;
    if (_dataGlobal) {
        const TErgebnis<QString> davor =
            _dataGlobal->_Datensatz_Blaettern(2, QStringLiteral("AUFSTAMM"), QStringLiteral("AUFTRAGNR"), QString::number(nr));
        _Hinweis_Zeigen(davor);
        // A failed search gives an empty text, which toInt() turns into 0, and the form then ends
        // up without an order.
        vorher = davor.wertOder(QString());
    }
    const int nummer = vorher.toInt();
    // Example: after deleting 120 with 118 below it, 118 goes into the search field and is opened.
    // With 0 or the deleted number itself as the answer there is nothing to move to, and the order
    // controls are disabled.
    if (nummer > 0 && nummer != nr) {
        edt_suchtxt->setText(QString::number(nummer));
        _Auftrag_Suchen();
    } else {
        _Auftrag_Laden(-1);
        aktualisieren();
    }
}

// --- deleting a position ------------------------------------------------------------------------------

void TFAuftrag::_Position_Loeschen()
{
    // Deletes the current position. The conditions are checked and the references released first;
    // then the row is deleted, the sum renewed and both committed together. Saving, the reread of
    // the grid and the refresh of the kind and the customer lock come last.
    if (Auftragsnummer() <= 0 || !rechtPruefen(BtPosLoesch))
        return;
    if (!positionenVorhanden()) {
        keinePositionMelden();
        return;
    }
    // A pending edit is dropped rather than posted, as the row is about to go. The fields read
    // below are then the stored ones.
    if (QAufpos->isEditing())
        QAufpos->cancel();
    const QString preisart = posFeld("PREISART");
    const int auftrag = Auftragsnummer();
    const int pos = QAufpos->fieldByName(QStringLiteral("AUFPOS")).asInteger();
    bool sofort = false;
    // Text and price articles (PREISART "T" and "P") have their own question. A Yes leads straight
    // to the row's deletion, past the disposition, reservation and requisition checks and the
    // release of references.
    if (preisart == QLatin1String("T"))
        sofort = messageDlg(QStringLiteral("Soll der Textartikel wirklich gelöscht werden?"), MsgType::Confirmation,
                            mv::vcl::mbYesNo)
                 == mv::vcl::mrYes;
    else if (preisart == QLatin1String("P"))
        sofort = messageDlg(QStringLiteral("Soll der Preisartikel wirklich gelöscht werden?"), MsgType::Confirmation,
                            mv::vcl::mbYesNo)
                 == mv::vcl::mrYes;
    if (!sofort) {
        // The three locks below (disposed, disposition begun, reserved) do not apply to orders of
        // the kind Lieferplanauftrag. The requisition warning and the final question do.
        const bool lieferplan = kopfFeld("AUFTRAGTYP") == auftragsart::text(auftragsart::Lieferplanauftrag);
        if (!lieferplan) {
            if (posFeld("DISPONIERT") == QLatin1String("J")) {
                messageDlg(QStringLiteral("Der Auftrag ist disponiert und aus diesem Grund nicht löschbar.\r\nBitte "
                                          "vorher Disposition, Reservierung und Anforderung löschen."),
                           MsgType::Information, mv::vcl::mbOK);
                return;
            }
            // *begonnen is read only after _Ergebnis_Zeigen has confirmed the result, since a
            // failed one holds no value. Without the service the check counts as not begun.
            if (const TErgebnis<bool> begonnen =
                    _dataAuftrag ? _dataAuftrag->_Aufpos_Dispo_Begonnen(auftrag, pos) : TErgebnis<bool>(false);
                _Ergebnis_Zeigen(begonnen, QStringLiteral("_dataAuftrag._Aufpos_Dispo_Begonnen")) && *begonnen) {
                messageDlg(QStringLiteral("Die Dispositin der Position wurde bereits begonnen und ist aus diesem Grund "
                                          "nicht löschbar.\r\nBitte vorher Disposition löschen."),
                           MsgType::Information, mv::vcl::mbOK);
                return;
            }
            if (_dataAuftrag && _dataAuftrag->_AufPos_Hat_Reservierung(auftrag, pos)) {
                messageDlg(QStringLiteral("Für diesen Auftrag existieren bereits Reservierungen.\r\nBitte erst diese in "
                                          "der Disposition löschen."),
                           MsgType::Information, mv::vcl::mbOK);
                return;
            }
        }
        // Unlike the locks above this is only a warning: OK goes on to the final question,
        // anything else leaves the position untouched.
        if (_dataAuftrag && _dataAuftrag->_AufPos_Hat_Anforderungen(auftrag, pos)
            && messageDlg(QStringLiteral("Achtung! Zu diesem Auftrag existiert eine Anforderung in der "
                                         "Bedarfsliste.\r\nBitte gegebenenfalls einen neuen Auftrag aus der "
                                         "Bedarfsliste heraus erzeugen\r\n(wird auf -1 gesetzt)."),
                          MsgType::Warning, mv::vcl::mbOKCancel)
                   != mv::vcl::mrOk)
            return;
        if (messageDlg(QStringLiteral("Soll die Position ") + QString::number(pos)
                           + QStringLiteral(" wirklich gelöscht werden?"),
                       MsgType::Confirmation, mv::vcl::mbYesNo)
            != mv::vcl::mrYes)
            return;
        // the one-time price record is reversed by the row's delete step
        if (_dataAuftrag)
            _Ergebnis_Zeigen(_dataAuftrag->_AufPos_AnforderungenZuruecksetzen(auftrag, pos),
                             QStringLiteral("T_dataAuftrag._AufPos_AnforderungenZuruecksetzen()"));
        // The references are released while the row is still current, because its offer number and
        // offer position say what to release. If this fails, the row is not deleted.
        if (_dataAuftrag
            && !_Ergebnis_Zeigen(_dataAuftrag->_AufPos_Verweise_Loesen(
                                  auftrag, pos, posFeld("REKLAMATION") == QLatin1String("J"),
                                  QAufpos->fieldByName(QStringLiteral("ANGEBOTNR")).asInteger(),
                                  QAufpos->fieldByName(QStringLiteral("ANGEBOTPOS")).asInteger()),
                              QStringLiteral("TFAuftrag.BtPosLoeschClick()")))
            return;
    }
    try {
        // Continues the transaction QAufpos already lives in instead of starting another. The
        // row's delete step, the deletion and the new net sum share the one commit at the end; an
        // exception before it skips that commit.
        TransaktionsWaechter ta(ta_Lokal, TransaktionsBeginn::Fortsetzen);
        // The row is deleted by its NUMMER and not through QAufpos, so the dataset's own delete
        // events do not run. The delete step is therefore called by hand, and before the deletion,
        // while the row's values can still be read.
        positionVorLoeschen(*QAufpos);
        T_dataAuftrag::_AufPos_Zeile_Loeschen(ta_Lokal, QAufpos->fieldByName(QStringLiteral("NUMMER")).asInteger());
        positionMelden(pos);
        // While a recalculation or the making of a new position has switched the rules off, the
        // sum is left alone.
        if (!m_regelnAus)
            _Nettosumme_Berechnen();
        // Committed with the transaction kept, so that QAufpos stays open for the steps below.
        ta.festschreibenBehalten();
    } catch (const std::exception& e) {
        if (_dataGlobal)
            _Fehlermeldung_Dataset(QAufpos, QStringLiteral("TFAuftrag.BtPosLoeschClick()"),
                                                QStringLiteral("Fehler beim Löschen der Auftragsposition.\r\n")
                                                    + QString::fromUtf8(e.what()),
                                                QString(), &e);
    }
    _Speichern_Ausstehend();
    // QAufpos still holds the deleted row, since the deletion went past it; only this reread
    // removes it from the grid.
    _Aufpos_Lesen();
    brAufpos->setFocus();
    _Auftragstyp_Anzeigen();
    _Kundennummer_Sperre();
}

// --- printing ---------------------------------------------------------------------------------------

void TFAuftrag::_Ausgabe()
{
    // Saves and reloads the order, builds the print dialog on the first call, hands it the data of
    // this run and opens it. The dialog lives as long as the form. Its handlers ask for the order
    // number when they are called, so they fit whichever order is shown by then.
    if (Auftragsnummer() <= 0 || !rechtPruefen(btn_print1))
        return;
    {
        mv::vcl::WaitCursor warten;
        if (!_Speichern_Ausstehend())
            return;
        // Opens the number in the search field, so that number decides what is printed. The order
        // may not be found, hence the second test of Auftragsnummer().
        _Auftrag_Suchen();
        if (Auftragsnummer() <= 0)
            return;
    }
    if (!RavePrintDialog) {
        RavePrintDialog = new TRavePrintDialog(this);
        RavePrintDialog->setObjectName(QStringLiteral("RavePrintDialog"));
        // Each entry is a report name and a number. The numbers repeat (AB, AB_englisch and
        // Erstmusterpruefbericht_A all have 1), so a number alone does not identify a report.
        RavePrintDialog->SetReports({QStringLiteral("AB;1"), QStringLiteral("AufposListe;2"), QStringLiteral("ABMK;3"),
                                     QStringLiteral("ABKB;4"), QStringLiteral("Kostenvoranschlag;5"),
                                     QStringLiteral("AB_englisch;1"), QStringLiteral("ABMK_englisch;3"),
                                     QStringLiteral("Reparaturauftrag;2"),
                                     QStringLiteral("Erstmusterpruefbericht_A;1")});
        RavePrintDialog->OnStarting = [this](TRavePrintDialog& d, bool&) {
            d.KundenNummer = kopfFeld("KUNDENUM").toInt();
            d.BereichName = lbl_AuftragTyp->text();
            d.BereichNummer = QString::number(Auftragsnummer());
        };
        RavePrintDialog->OnReportPrepare = [this](TRavePrintDialog&, mv::report::Project& projekt,
                                                  mv::report::ReportSystem&, TRaveReportSettingsObject*, bool&) {
            projekt.setParameter(QStringLiteral("AufNr"), QString::number(Auftragsnummer()));
        };
        RavePrintDialog->OnReportAfterPrint = [this](TRavePrintDialog& d, mv::report::Project&,
                                                     mv::report::ReportSystem&, TRaveReportSettingsObject* objekt) {
            // an order confirmation stamps its first print date
            if (!objekt || Auftragsnummer() <= 0 || !_dataAuftrag)
                return;
            // The number is kept in a local because the stamp and the reload must both refer to
            // the same order.
            const int nr = Auftragsnummer();
            const TErgebnis<bool> gestempelt = auftragbelege::_AB_Stempeln(
                nr, d.GetReportTag(objekt->Report, d.Reports()), QDate::currentDate(), *_dataAuftrag);
            if (!_Ergebnis_Zeigen(gestempelt, QStringLiteral("TFAuftrag.RavePrintDialogReportAfterPrint")))
                return;
            // The stamp is written by the service, past the form's head dataset. Only when a date
            // was really set is the head reloaded to show it.
            if (*gestempelt)
                _Auftrag_Laden(nr);
        };
        // the order response for customers who are EDI partners
        RavePrintDialog->OnEDI_GetAusgabeListe = [this](TRavePrintDialog&, QStringList& namen, QStringList& typen,
                                                        QStringList& auswahl) {
            // The handler is set once but reads m_ediPartner at each call; the value is determined
            // anew before each Print() below.
            if (!m_ediPartner.Gefunden)
                return;
            const std::unique_ptr<TEdiAuftragsantwort> edi = _EDI_Modul();
            const TErgebnis<bool> anbieten = auftragbelege::_ORDERSP_Anbieten(m_ediPartner, edi.get());
            if (!_Ergebnis_Zeigen(anbieten, QStringLiteral("TDM_EDI")) || !*anbieten)
                return;
            // The three lists belong together by index, so each gets exactly one entry for the
            // order response.
            namen << QStringLiteral("Auftragsbestätigung");
            typen << QStringLiteral("ORDERSP");
            auswahl << QStringLiteral("J");
        };
        RavePrintDialog->OnEDI_ErzeugeAusgabe = [this](TRavePrintDialog&, const QString& typ) {
            // The module is fetched for this call alone and released at its end. Without it, or
            // without an order, the output counts as failed and no message is shown here.
            const std::unique_ptr<TEdiAuftragsantwort> edi = _EDI_Modul();
            if (!edi || Auftragsnummer() <= 0)
                return false;
            return _Ergebnis_Zeigen(auftragbelege::_ORDERSP_Erzeugen(Auftragsnummer(), typ, m_ediPartner, *edi),
                                    auftragbelege::ORDERSP_Routine);
        };
        // the order's order-response jobs: history, viewer, deletion mark
        RavePrintDialog->OnEDI_GetHistorie = [this](TRavePrintDialog&, QTreeWidget* liste, bool geloeschte) {
            return _EDI_Historie_Fuellen(TEdiBeleg::Auftrag, liste, Auftragsnummer(), geloeschte);
        };
        RavePrintDialog->OnEDI_ShowEDI = [](TRavePrintDialog&, QTreeWidgetItem* eintrag) {
            return _EDI_Job_Zeigen(eintrag);
        };
        RavePrintDialog->OnEDI_DeleteEDI = [](TRavePrintDialog&, QTreeWidgetItem* eintrag) {
            return _EDI_Job_Loeschen(eintrag);
        };
        // the archive names and marks the document before it is printed into it
        RavePrintDialog->_Archiv_Anbinden();
        // filing: the archive area's module by name writes the index
        RavePrintDialog->OnAfterDokToDMS = [this](TRavePrintDialog&, mv::report::Project&, mv::report::ReportSystem&,
                                                  TRaveReportSettingsObject*, const QString& format,
                                                  const QString& ticket, const QString& datei, int klasse,
                                                  bool vorhanden) {
            if (!_Bereichsmodul(QStringLiteral("TDM_DMS")))
                return;
            // a document that did not come is handed over all the same: the
            // archive files only a document that is there and always removes
            // the marker it left for it
            if (!vorhanden || Auftragsnummer() <= 0) {
                _Ergebnis_Zeigen(_Archiv_Nach_Ablage(ticket, datei, klasse, QString(), 0, QString(), QString()),
                                 QStringLiteral("TDM_DMS"));
                return;
            }
            // the order's index carries no keywords
            const auftragbelege::TDMSIndex index =
                auftragbelege::_DMS_Indexlisten(Auftragsnummer(), lbl_AuftragTyp->text(), format);
            // Field names and values are two separate lists matched by index, so they must be
            // handed over unchanged and in this order. The group number comes from the head still
            // loaded.
            _Ergebnis_Zeigen(_Archiv_Nach_Ablage(ticket, datei, klasse, QString::number(Auftragsnummer()),
                                                 kopfFeld("DMS_GRUPPE_NR").toInt(), index.Feldnamen, index.Werte),
                             QStringLiteral("TDM_DMS"));
        };
        RavePrintDialog->OnHistorieShow = [](QObject*, int nr, const QString& satz) {
            if (_dataGlobal)
                _dataGlobal->_Druck_Historie_Anzeigen(nr, satz);
        };
        RavePrintDialog->OnHistorieAppend = [](QObject*, int nr, const QString& aus, const QString& datei,
                                               const QString& art, const QString& satz, const QString& bearb,
                                               const QString& mail, const QString& ziel) {
            if (_dataReport)
                _dataReport->_Druckhistorie_Schreiben(nr, aus, datei, art, satz, bearb, mail, ziel);
        };
    }
    // Set on each call, as the dialog is reused and would otherwise still carry the kind and
    // number of the order printed before.
    RavePrintDialog->BereichName = lbl_AuftragTyp->text();
    RavePrintDialog->BereichNummer = QString::number(Auftragsnummer());
    RavePrintDialog->ExportDateiname_Anhang = edt_suchtxt->text();
    RavePrintDialog->SetHistorieDaten(QStringLiteral("TFAuftrag"), QString::number(Auftragsnummer()));
    if (_dataReport)
        _dataReport->_Set_PrintDialog_UserDaten(RavePrintDialog);
    // the order response: offered when the customer is an EDI partner
    // (only for orders with a versioned address, and only while the EDI
    // area is there)
    m_ediPartner = auftragbelege::TEdiPartner();
    // The partner was emptied just before, so a failed lookup cannot leave the previous order's
    // partner in place. Errors are reported, and the print goes on without an order response.
    try {
        const std::unique_ptr<TEdiAuftragsantwort> edi = _EDI_Modul();
        const TErgebnis<auftragbelege::TEdiPartner> partner =
            auftragbelege::_EDI_Partner_Ermitteln(Auftragsnummer(), edi.get());
        if (_Ergebnis_Zeigen(partner, QStringLiteral("TDM_EDI")))
            m_ediPartner = *partner;
    } catch (const std::exception& e) {
        _Fehlermeldung(QStringLiteral("TFAuftrag.btn_print1Click"),
                                    QStringLiteral("Problem beim Ermitteln des EDI-Partners."),
                                    QString::fromUtf8(e.what()), &e);
    }
    // Called with an empty partner too, which overwrites the one the reused dialog was given in an
    // earlier run.
    _Druckdialog_EDI_Partner_Setzen(*RavePrintDialog, m_ediPartner);
    // the choice of reports and outputs runs under the normal cursor
    RavePrintDialog->Print();
}
