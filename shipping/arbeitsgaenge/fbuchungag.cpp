/*
 * Lists the open operations of one order position and books the actual quantity, times and stock
 * location of each for a chosen employee. The first show loads employees and stock locations, then
 * _Arbeitsgaenge_Laden() fetches the rows into m_zeilen and builds one grid row for each. From
 * then on m_zeilen holds the data: typed cells reach it through zelleGeaendert(), chosen locations
 * through a lambda, both by row index. btn_VerbuchenClick() reads m_zeilen rather than the cells,
 * hands the rows to the time recording and reloads. AuftragNr and AuftragPos must be set before
 * the first show, because the load uses them.
 */
#include "shipping/arbeitsgaenge/fbuchungag.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/data/dataglobal.h"
#include "core/data/transaktionswaechter.h"
#include "components/infopanel/infopanel.h"
#include "core/forms/fensterbau.h"
#include "core/forms/knopfzeile.h"
#include "core/globals.h"
#include "core/schnittstellen/schnittstellen.h"
#include "core/schnittstellen/zeiterfassung.h"
#include "core/services/rtfhilfen.h"
#include "core/data/datenzugriff.h"
#include "platform/db/query.h"
#include "platform/text/format.h"
#include "platform/db/transaction.h"
#include "platform/vcl/messages.h"
#include "shipping/arbeitsgaenge/offeneag.h"
#include "core/forms/fehlermeldung.h"

using fensterbau::benannt;
using namespace datenzugriff;

namespace {

// columns of the grid: the row's field, its title, editable
enum BuchungSpalte { BsTeil, BsBezeichnung, BsKostst, BsKostbez, BsArbeitsgang, BsSoll, BsIst, BsRuesten, BsFertigen,
                     // The one column with a combo box over its cell; the item beneath stays
                     // empty. The order of this enum must match the header titles and the values
                     // built for each row.
                     BsLagerort };

} // namespace

// Builds widgets and connections without reading data: the order position is set after
// construction, so loading waits for doShow(). m_ta is a child of the form and serves the reads of
// this dialog.
TFOffene_Arbeitsgaenge::TFOffene_Arbeitsgaenge(QWidget* owner)
    : TFQuorForm_MV(owner), m_ta(new mv::db::Transaction(this))
{
    setObjectName(QStringLiteral("TFOffene_Arbeitsgaenge"));
    setClassName(QStringLiteral("TFOffene_Arbeitsgaenge"));
    setCaption(QStringLiteral("Offene Arbeitsgänge"));
    m_ta->setParams(rcParameter());
    resize(900, 480);
    auto* v = new QVBoxLayout(this);
    ip_Kopf = fensterbau::kopf(
        this, QStringLiteral("Offene Arbeitsgänge"),
        QStringLiteral("Hier werden Ist-Mengen und Zeiten für die aufgeführten Teile verbucht. Wenn die Sollmenge erreicht "
                       "ist, gilt der Arbeitsgang als erledigt. Wenn es der letzte Arbeitsgang ist, wird die Ist-Menge wird "
                       "ins Lager gebucht und reservierte Unterteile/Material werden abgebucht."),
        40);
    v->addWidget(ip_Kopf);
    auto* mitarbeiter = new QHBoxLayout;
    cb_Mitarbeiter = benannt(new QComboBox(this), "cb_Mitarbeiter");
    mitarbeiter->addWidget(new QLabel(QStringLiteral("Auswahl Mitarbeiter"), this));
    mitarbeiter->addWidget(cb_Mitarbeiter, 1);
    mitarbeiter->addStretch(2);
    v->addLayout(mitarbeiter);
    // Ten columns, one per BuchungSpalte value. A new column has to go into the enum, the titles
    // and the values in _Arbeitsgaenge_Laden() alike.
    grd_Arbeitsgaenge = benannt(new QTableWidget(0, 10, this), "grd_Arbeitsgaenge");
    grd_Arbeitsgaenge->setHorizontalHeaderLabels(
        {QStringLiteral("Teilenummer"), QStringLiteral("Teilebezeichnung"), QStringLiteral("Kosten-\nstelle"),
         QStringLiteral("Kostenstellen-\nbezeichnung"), QStringLiteral("Arbeitsgang"), QStringLiteral("Menge\nSoll"),
         QStringLiteral("Menge\nIst"), QStringLiteral("Zeit (Minuten)\nRüsten"), QStringLiteral("Zeit (Minuten)\nFertigen"),
         QStringLiteral("Lagerort")});
    grd_Arbeitsgaenge->horizontalHeader()->setStretchLastSection(true);
    v->addWidget(grd_Arbeitsgaenge, 1);
    lbl_Fortschritt = benannt(new QLabel(QStringLiteral("Arbeitsgänge werden verbucht.\r\nBitte warten."), this),
                              "lbl_Fortschritt");
    pb_Fortschritt = benannt(new QProgressBar(this), "pb_Fortschritt");
    pb_Fortschritt->setToolTip(QStringLiteral("Fortschritt Verteilung auf Aufträge."));
    // Both stay hidden until btn_VerbuchenClick() shows them for the length of a booking run.
    lbl_Fortschritt->hide();
    pb_Fortschritt->hide();
    v->addWidget(lbl_Fortschritt);
    v->addWidget(pb_Fortschritt);
    auto* unten = new QHBoxLayout;
    btn_Verbuchen = fensterbau::knopf(this, "btn_Verbuchen", QStringLiteral("Verbuchen"));
    btn_Ueberspringen = fensterbau::knopf(this, "btn_Ueberspringen", QStringLiteral("Überspringen"));
    btn_Abbrechen = fensterbau::knopf(this, "btn_Abbrechen", QStringLiteral("Abbrechen"));
    unten->addStretch();
    unten->addWidget(btn_Verbuchen);
    unten->addWidget(btn_Ueberspringen);
    unten->addWidget(btn_Abbrechen);
    v->addLayout(unten);
    setCancelButton(btn_Abbrechen);
    connect(btn_Verbuchen, &QPushButton::clicked, this, [this] { btn_VerbuchenClick(); });
    connect(btn_Ueberspringen, &QPushButton::clicked, this, [this] { setModalResult(mv::vcl::mrCancel); });
    connect(btn_Abbrechen, &QPushButton::clicked, this, [this] { setModalResult(mv::vcl::mrAbort); });
    // cellChanged fires for changes made by code as well as by typing, which is why
    // zelleGeaendert() checks m_fuellen.
    connect(grd_Arbeitsgaenge, &QTableWidget::cellChanged, this, [this](int r, int c) { zelleGeaendert(r, c); });
}

// Commits on m_ta before the form goes. The transaction object is still alive here, because
// QObject deletes its children after this body has run.
TFOffene_Arbeitsgaenge::~TFOffene_Arbeitsgaenge()
{
    transaktionFestschreiben(m_ta);
}

// Loads on the first show only; later shows keep the rows and what was typed. The lookups come
// before the rows because the combo box of each row is filled from m_lagerorte.
void TFOffene_Arbeitsgaenge::doShow()
{
    TFQuorForm_MV::doShow();
    if (m_gezeigt)
        return;
    // Set before loading, so a load that fails is not repeated when the form is shown again.
    m_gezeigt = true;
    try {
        TransaktionsWaechter ta(gebunden(m_ta), TransaktionsBeginn::Neu);
        cb_Mitarbeiter->clear();
        // The empty entry with number 0 is added first and so stays selected. btn_VerbuchenClick()
        // refuses 0, which forces a deliberate choice of employee.
        cb_Mitarbeiter->addItem(QString(), 0);
        auto p = abfrage(m_ta, QStringLiteral("select PERSNR, NACHNAME, VORNAME from PERSONAL order by NACHNAME, VORNAME"));
        p->open();
        for (; !p->eof(); p->next()) {
            const QString vorname = p->fieldByName(QStringLiteral("VORNAME")).asString().trimmed();
            // Shows surname, comma and first name, or the surname alone without a comma when
            // VORNAME is blank. The entry carries PERSNR as its data, which the booking needs.
            cb_Mitarbeiter->addItem(p->fieldByName(QStringLiteral("NACHNAME")).asString().trimmed()
                                        + (vorname.isEmpty() ? QString() : QStringLiteral(", ") + vorname),
                                    p->fieldByName(QStringLiteral("PERSNR")).asInteger());
        }
        p->close();
        // Shares the try block with the employees: if their query throws, m_lagerorte stays empty
        // and the rows offer just the empty location.
        m_lagerorte.clear();
        auto l = abfrage(m_ta, QStringLiteral("select NUMMER, LAGERORT from LAGERORT order by LAGERORT"));
        l->open();
        for (; !l->eof(); l->next())
            m_lagerorte.append({l->fieldByName(QStringLiteral("NUMMER")).asInteger(),
                                l->fieldByName(QStringLiteral("LAGERORT")).asString()});
        l->close();
        ta.festschreiben();
    } catch (const std::exception& e) {
        if (_dataGlobal)
            _Fehlermeldung(QStringLiteral("TFOffene_Arbeitsgaenge.FormShow()"),
                                        QStringLiteral("Problem beim Laden der Mitarbeiter und Lagerorte."), fehlerText(e),
                                        &e);
    }
    _Arbeitsgaenge_Laden();
}

// Rebuilds list and grid from the database and discards typed values; runs on the first show and
// after each booking run. Grid row r belongs to m_zeilen[r], so rows must not be sorted or moved
// in the grid alone: edits find their data by index.
void TFOffene_Arbeitsgaenge::_Arbeitsgaenge_Laden()
{
    m_zeilen.clear();
    try {
        TransaktionsWaechter ta(gebunden(m_ta), TransaktionsBeginn::Neu);
        m_zeilen = offeneag::_Buchungsliste(m_ta, AuftragNr, AuftragPos);
        ta.festschreiben();
    } catch (const std::exception& e) {
        if (_dataGlobal)
            _Fehlermeldung(QStringLiteral("TFOffene_Arbeitsgaenge._Arbeitsgaenge_Laden()"),
                                        QStringLiteral("Problem beim Ermitteln der Arbeitsgänge."), fehlerText(e), &e);
    }
    // The setting counts as on only when it is "J", apart from surrounding blanks; with any other
    // value the quantity starts empty.
    const bool vorbelegen = _dataGlobal && _dataGlobal->Offene_AG_Vorbelegung_Istmenge.trimmed() == QLatin1String("J");
    // Keeps zelleGeaendert() out while the cells are filled, since setItem() emits cellChanged too
    // and the values would be handled like typed input.
    m_fuellen = true;
    grd_Arbeitsgaenge->setRowCount(0);
    for (QVariantMap& z : m_zeilen) {
        // times and quantity are typed; the quantity may start at the production quantity
        z.insert(QStringLiteral("IST"), vorbelegen ? z.value(QStringLiteral("FERTIGUNGSMENGE")) : QVariant());
        // An invalid QVariant stands for "nothing typed" and reads as 0 when booking. The loop
        // takes the row by reference so that these fields land in m_zeilen itself.
        z.insert(QStringLiteral("RUESTEN"), QVariant());
        z.insert(QStringLiteral("FERTIGEN"), QVariant());
        const int r = grd_Arbeitsgaenge->rowCount();
        grd_Arbeitsgaenge->insertRow(r);
        QString arbeitsgang;
        _RTF_In_Text(z.value(QStringLiteral("ARBGANG")).toString(), false, arbeitsgang);
        // Values in the order of BuchungSpalte. With a FERTIGUNGSMENGE of 5, "Soll" shows 5, and
        // "Ist" shows 5 when prefilled, otherwise nothing.
        const QStringList werte{z.value(QStringLiteral("TEILENR")).toString(),
                                z.value(QStringLiteral("ARTIKELBEZ")).toString(),
                                z.value(QStringLiteral("KOSTST")).toString(),
                                z.value(QStringLiteral("KOSTBEZ")).toString(),
                                arbeitsgang,
                                QString::number(z.value(QStringLiteral("FERTIGUNGSMENGE")).toDouble()),
                                z.value(QStringLiteral("IST")).isValid()
                                    ? QString::number(z.value(QStringLiteral("IST")).toDouble())
                                    : QString(),
                                QString(),
                                QString(),
                                QString()};
        for (int c = 0; c < werte.size(); ++c) {
            auto* item = new QTableWidgetItem(werte.at(c));
            if (c != BsIst && c != BsRuesten && c != BsFertigen)
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            grd_Arbeitsgaenge->setItem(r, c, item);
        }
        auto* lager = new QComboBox(grd_Arbeitsgaenge);
        lager->setObjectName(QStringLiteral("cb_Lagerort"));
        lager->addItem(QString(), 0);
        for (const auto& [nr, name] : m_lagerorte)
            lager->addItem(name, nr);
        // findData() gives -1 for a number that is not in the list, which selects the empty entry
        // at index 0. The preselection comes before the connect below, so it does not write to the
        // row.
        const int i = lager->findData(z.value(QStringLiteral("LAGERORTNR")).toInt());
        lager->setCurrentIndex(i < 0 ? 0 : i);
        // The row index is captured by value and holds as long as rows keep their place. The
        // bounds check covers a signal that arrives while m_zeilen is shorter than the grid.
        connect(lager, &QComboBox::currentIndexChanged, this, [this, r, lager](int) {
            if (r < m_zeilen.size())
                m_zeilen[r].insert(QStringLiteral("LAGERORTNR"), lager->currentData().toInt());
        });
        grd_Arbeitsgaenge->setCellWidget(r, BsLagerort, lager);
    }
    m_fuellen = false;
    if (!m_zeilen.isEmpty())
        grd_Arbeitsgaenge->setCurrentCell(0, BsIst);
}

// Takes a typed cell over into m_zeilen, from where Arbeitsgaenge() and the booking read it.
// Columns without an input field are ignored.
void TFOffene_Arbeitsgaenge::zelleGeaendert(int Zeile, int Spalte)
{
    if (m_fuellen || Zeile < 0 || Zeile >= m_zeilen.size())
        return;
    QVariantMap& z = m_zeilen[Zeile];
    const char* feld = Spalte == BsIst ? "IST" : Spalte == BsRuesten ? "RUESTEN" : Spalte == BsFertigen ? "FERTIGEN" : nullptr;
    if (!feld)
        return;
    double wert = 0;
    // Text that does not parse clears the field, so the number typed before it is not booked by
    // mistake.
    if (!mv::text::tryStrToFloat(grd_Arbeitsgaenge->item(Zeile, Spalte)->text(), wert)) {
        z.insert(QLatin1String(feld), QVariant());
        return;
    }
    // no more than the demand is booked
    if (Spalte == BsIst) {
        const double begrenzt = offeneag::_Istmenge_Begrenzen(wert, z.value(QStringLiteral("BEDARF")).toDouble());
        // The cell is rewritten only when the limit changed the number: if a typed 12 comes back
        // as 10, the cell shows 10 and the row stores 10.
        if (begrenzt != wert) {
            wert = begrenzt;
            // setText() emits cellChanged again; the flag stops this method from entering itself.
            m_fuellen = true;
            grd_Arbeitsgaenge->item(Zeile, Spalte)->setText(QString::number(wert));
            m_fuellen = false;
        }
    }
    z.insert(QLatin1String(feld), wert);
}

// Books row by row for one employee, then reloads to see what is still open. The dialog stays open
// after an error and while operations are left.
void TFOffene_Arbeitsgaenge::btn_VerbuchenClick()
{
    const int persNr = cb_Mitarbeiter->currentData().toInt();
    if (persNr <= 0) {
        mv::vcl::messageDlg(QStringLiteral("Bitte wählen Sie einen Mitarbeiter aus."), mv::vcl::MsgType::Information,
                            mv::vcl::mbOK);
        return;
    }
    // the time recording books times, finished parts and consumption
    IZeiterfassung& zeit = Schnittstelle<IZeiterfassung>();
    lbl_Fortschritt->show();
    pb_Fortschritt->show();
    pb_Fortschritt->setRange(0, int(m_zeilen.size()));
    int schritt = 0;
    QString fehler;
    for (const QVariantMap& z : m_zeilen) {
        pb_Fortschritt->setValue(++schritt);
        // A row without a positive quantity is passed over, even if times were typed; an empty
        // field reads as 0.
        const double ist = z.value(QStringLiteral("IST")).toDouble();
        if (ist <= 0)
            continue;
        TArbeitsgangFertig ag;
        ag.ArtikelNr = z.value(QStringLiteral("TEILENR")).toString().trimmed();
        ag.AuftragNr = AuftragNr;
        ag.AufPos = AuftragPos;
        ag.TeileID = z.value(QStringLiteral("TEILEID")).toInt();
        ag.KostresNr = z.value(QStringLiteral("KOSTRESNUMMER")).toInt();
        ag.Kostenstelle = z.value(QStringLiteral("KOSTST")).toInt();
        ag.PersNr = persNr;
        ag.Menge = ist;
        ag.Ruestzeit = z.value(QStringLiteral("RUESTEN")).toDouble();
        ag.Fertigungszeit = z.value(QStringLiteral("FERTIGEN")).toDouble();
        ag.LagerortNr = z.value(QStringLiteral("LAGERORTNR")).toInt();
        // the time and the stock it moves commit together or not at all
        const TErgebnis<> r = zeit.Arbeitsgang_Fertig_Buchen(ag);
        // The first message ends the run. With three rows and a failure in the second, the first
        // stays booked and the third is not tried.
        fehler = r ? QString() : r.Meldung();
        if (!fehler.isEmpty())
            break;
    }
    lbl_Fortschritt->hide();
    pb_Fortschritt->hide();
    // Reloads before any message, after success and failure alike, so the grid shows the state
    // after the run and the check below sees the new list.
    _Arbeitsgaenge_Laden();
    if (!fehler.isEmpty()) {
        mv::vcl::messageDlg(fehler, mv::vcl::MsgType::Error, mv::vcl::mbOK);
        return;
    }
    if (m_zeilen.isEmpty()) {
        setModalResult(mv::vcl::mrCancel);
        return;
    }
    mv::vcl::messageDlg(QStringLiteral("Es sind noch nicht alle Arbeitsgänge erledigt."), mv::vcl::MsgType::Information,
                        mv::vcl::mbOK);
}
