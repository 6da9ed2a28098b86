// The purchase document form's barcode entry: a position made from a
// production order's position whose numbers are scanned or typed into the
// fields below the grid, or typed into an empty row of the grid.
#include "purchasing/bestellung/fbestell.h"

#include <QBoxLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include "components/grid/dbgrid.h"
#include "core/data/dataglobal.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/forms/fensterbau.h"
#include "platform/db/query.h"
#include "platform/vcl/form.h"
#include "platform/vcl/messages.h"
#include "purchasing/daten/databestell.h"

// Appends the entry row to the page's column. The mode is set last because _Modus_Setzen writes to
// the label created here; the form starts in keyboard mode.
void TFBestell::barcodeAufbauen(QWidget* Seite, QBoxLayout* Spalte)
{
    auto* zeile = new QHBoxLayout;
    zeile->addWidget(new QLabel(QStringLiteral("Modus (F2):"), Seite));
    lbl_Modus = fensterbau::benannt(new QLabel(Seite), "lbl_Modus");
    lbl_Modus->setAutoFillBackground(true);
    lbl_Modus->setMinimumWidth(70);
    zeile->addWidget(lbl_Modus);
    zeile->addWidget(new QLabel(QStringLiteral("Auftrag"), Seite));
    ed_BarcodeAuftrag = fensterbau::benannt(new QLineEdit(Seite), "ed_BarcodeAuftrag");
    zeile->addWidget(ed_BarcodeAuftrag);
    zeile->addWidget(new QLabel(QStringLiteral("Position"), Seite));
    ed_BarcodePosition = fensterbau::benannt(new QLineEdit(Seite), "ed_BarcodePosition");
    zeile->addWidget(ed_BarcodePosition);
    for (QLineEdit* e : {ed_BarcodeAuftrag, ed_BarcodePosition}) {
        // The upper limit of 999999999 lies below the int maximum of 2147483647, so the toInt
        // calls in _Barcode_Position_Anlegen cannot overflow.
        e->setValidator(new QIntValidator(0, 999999999, e));
        e->setMaximumWidth(90);
        e->installEventFilter(this);
    }
    zeile->addStretch(1);
    Spalte->addLayout(zeile);
    // editingFinished comes with Return as well as when the field loses focus, so the slot can run
    // without a complete entry. _Barcode_Position_Anlegen returns at once if either field is
    // empty.
    connect(ed_BarcodePosition, &QLineEdit::editingFinished, this,
            [this] { mv::vcl::guarded([this] { _Barcode_Position_Anlegen(); }); });
    _Modus_Setzen(false);
}

void TFBestell::_Modus_Setzen(bool Scanner)
{
    m_scanner = Scanner;
    lbl_Modus->setText(Scanner ? QStringLiteral("Scanner") : QStringLiteral("Tastatur"));
    // The palette starts afresh from the form's, so going back to keyboard mode removes the yellow
    // without a separate reset.
    QPalette p = palette();
    if (Scanner)
        p.setColor(QPalette::Window, Qt::yellow);
    lbl_Modus->setPalette(p);
}

// Called first by eventFilter; true means that the key is used up. In scanner mode the input A4711
// P3 works like this: A is swallowed, empties the order field and focuses it, 4711 lands there as
// ordinary digits, then P does the same for the position field and 3 follows.
bool TFBestell::barcodeTaste(QObject* Objekt, QEvent* Ereignis)
{
    if ((Objekt != ed_BarcodeAuftrag && Objekt != ed_BarcodePosition) || Ereignis->type() != QEvent::KeyPress)
        return false;
    const int taste = static_cast<QKeyEvent*>(Ereignis)->key();
    if (taste == Qt::Key_F2) {
        _Modus_Setzen(!m_scanner);
        return true;
    }
    // Shift returns to keyboard mode but is passed on, so the field still handles it as usual.
    if (taste == Qt::Key_Shift) {
        _Modus_Setzen(false);
        return false;
    }
    if (!m_scanner || (taste != Qt::Key_A && taste != Qt::Key_P))
        return false;
    // the scanner's prefix names the field that follows
    QLineEdit* feld = taste == Qt::Key_A ? ed_BarcodeAuftrag : ed_BarcodePosition;
    feld->clear();
    feld->setFocus();
    return true;
}

// Makes a position from the two fields and returns its number, or -1 if none was made. The fields
// keep their content on failure, so the numbers can be corrected.
int TFBestell::_Barcode_Position_Anlegen()
{
    const QString auftrag = ed_BarcodeAuftrag->text().trimmed();
    const QString position = ed_BarcodePosition->text().trimmed();
    if (auftrag.isEmpty() || position.isEmpty() || BestNr() <= 0 || !QBestpos->active() || !_dataBestell)
        return -1;
    _Positionen_Speichern();
    TBestellposition p;
    T_dataBestell::_BestPos_Vorbelegen(p);
    p.AUFART = QStringLiteral("F");
    p.AUFTRAGNR = auftrag.toInt();
    p.AUFPOS = position.toInt();
    p.KENNZEICHEN = QStringLiteral("A");
    // The lookup writes quantity, unit, part number and text straight into p. False means that the
    // production order has no such position, and nothing is inserted.
    if (!_dataBestell->_Get_FertAuftragPos_Daten(p.AUFTRAGNR, p.AUFPOS, p.BMENGE, p.MEHNR, p.TEILENR, p.TEILEBEZ)) {
        mv::vcl::messageDlg(QStringLiteral("Die Position ") + position + QStringLiteral(" des Fertigungsauftrags ") + auftrag
                                + QStringLiteral(" ist nicht vorhanden."),
                            mv::vcl::MsgType::Information, mv::vcl::mbOK);
        return -1;
    }
    const int satz = positionEinfuegen(p);
    if (satz <= 0)
        return -1;
    artikelHinweise(p.TEILENR);
    // Emptying both fields also keeps a later editingFinished, for example on losing focus, from
    // adding the same position a second time.
    ed_BarcodeAuftrag->clear();
    ed_BarcodePosition->clear();
    brBestpos->Locate(QStringLiteral("NUMMER"), QString::number(satz));
    brBestpos->setFocus();
    return satz;
}

// Inserts a row without part or quantity, for the order and position numbers to be typed into the
// grid; auftragsPositionGetippt then completes it. Returns the row's number or -1.
int TFBestell::_Leere_Position_Anlegen()
{
    if (BestNr() <= 0 || !QBestpos->active() || !_dataBestell)
        return -1;
    _Positionen_Speichern();
    TBestellposition p;
    T_dataBestell::_BestPos_Vorbelegen(p);
    kopfwerteSetzen(p);
    p.AUFART = QStringLiteral("F");
    p.BMENGE = 0;
    const TErgebnis<int> satz = _dataBestell->_BestPos_Einfuegen(p);
    if (!_Ergebnis_Zeigen(satz, QStringLiteral("TFBestell")))
        return -1;
    // The insert bypasses the open query, so the positions must be read again before Locate can
    // find the new number.
    _Positionen_Laden();
    brBestpos->Locate(QStringLiteral("NUMMER"), QString::number(*satz));
    brBestpos->setFocus();
    return *satz;
}

// Completes the row being edited from its typed AUFTRAGNR and AUFPOS. Nothing is posted here, and
// a row that already has a part is left alone, so changing the numbers later does not replace it.
void TFBestell::auftragsPositionGetippt()
{
    if (!_dataBestell || !QBestpos->isEditing())
        return;
    const auto feld = [this](const char* n) -> mv::db::Field& { return QBestpos->fieldByName(QLatin1String(n)); };
    const int auftrag = feld("AUFTRAGNR").asInteger();
    const int position = feld("AUFPOS").asInteger();
    // only a row that has no part yet is filled from the order position
    if (!feld("TEILENR").asString().trimmed().isEmpty() || auftrag <= 0 || position <= 0)
        return;
    double menge = 0;
    int meh = -1;
    QString teil, text;
    if (!_dataBestell->_Get_FertAuftragPos_Daten(auftrag, position, menge, meh, teil, text)) {
        mv::vcl::messageDlg(QStringLiteral("Die Position ") + QString::number(position)
                                + QStringLiteral(" des Fertigungsauftrags ") + QString::number(auftrag)
                                + QStringLiteral(" ist nicht vorhanden."),
                            mv::vcl::MsgType::Information, mv::vcl::mbOK);
        return;
    }
    feld("AUFART").setAsString(QStringLiteral("F"));
    feld("KENNZEICHEN").setAsString(QStringLiteral("A"));
    feld("TEILEBEZ").setAsString(text);
    // meh starts at -1; without a positive unit from the order the row keeps the unit it has.
    if (meh > 0)
        feld("MEHNR").setAsInteger(meh);
    // The part has to be set before the quantity, because the quantity's change looks up the price
    // of the part in the row.
    feld("TEILENR").setAsString(teil);
    // the quantity brings the part's price and the values
    feld("BMENGE").setAsDouble(menge);
    artikelHinweise(teil);
}

// Orders use the notice key ARTBEST and enquiries ARTANFRAGE; requisitions and documents without a
// kind raise no notice.
void TFBestell::artikelHinweise(const QString& ArtikelNr)
{
    const QString art = Belegart();
    if (_dataGlobal && (art == QLatin1String("B") || art == QLatin1String("A")))
        _dataGlobal->_Check_AutoHinweis_ART(ArtikelNr.trimmed(),
                                            art == QLatin1String("B") ? QStringLiteral("ARTBEST")
                                                                      : QStringLiteral("ARTANFRAGE"));
}
