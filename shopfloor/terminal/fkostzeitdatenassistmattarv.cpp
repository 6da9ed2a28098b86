/*
 * Guides a worker through booking material consumption: choosing the material, entering amounts
 * per storage location, optionally describing a remnant, then closing questions that pick the next
 * step. The starting point is the current row of dbGridLagerres in the form behind Erfassung, and
 * the results go back into that form's Assistent record. Handlers change pages through zeigen,
 * which loads what a page needs, so m_matNr and m_rest must be set before it is called. m_orte,
 * m_mengen and the rows of grdLagerorte share one index and are rebuilt together. speichern copies
 * the amounts into the record when page 4 is answered; the remnant's data follow when page 4.1 is
 * left.
 */
#include "shopfloor/terminal/fkostzeitdatenassistmattarv.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <memory>

#include "articles/daten/datamaterial.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/forms/fensterbau.h"
#include "core/launcher/formularstarter.h"
#include "platform/text/format.h"
#include "platform/vcl/messages.h"
#include "shopfloor/terminal/assistentenseiten.h"
#include "shopfloor/terminal/fkostzeitdatenerftarv.h"
#include "shopfloor/variants/datazeittarv.h"

using fensterbau::benannt;

namespace {

// the columns of the location grid of page 3
enum OrtSpalte { osLagerort, osBestand, osVerbrauch };

QString matZahl(double d)
{
    // German notation with two decimals: 1234.5 becomes 1.234,50.
    return QLocale(QLocale::German).toString(d, 'f', 2);
}

QTableWidgetItem* matZelle(const QString& text, bool bearbeitbar)
{
    auto* z = new QTableWidgetItem(text);
    // Items of a QTableWidget are editable by default, so the flag has to be taken away from the
    // display columns.
    if (!bearbeitbar)
        z->setFlags(z->flags() & ~Qt::ItemIsEditable);
    return z;
}

// the start characters of a scanned location barcode
bool scanZeichen(const QString& t)
{
    // The empty test is needed because contains() is true for an empty string; a key without text
    // would otherwise count as the start of a scan.
    return !t.isEmpty() && QStringLiteral("#*+").contains(t);
}

} // namespace

// Builds the pages once and wires them; the labels created with an empty text are filled later by
// reservierungZeigen, Material_Setzen and verbrauchZeigen. Erfassung is looked up when a button is
// pressed, not here, so the caller may set it after construction.
TFKostZeitDatenAssistMatTarv::TFKostZeitDatenAssistMatTarv(QWidget* owner) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("FKostZeitDatenAssistMatTarv"));
    setClassName(QStringLiteral("TFKostZeitDatenAssistMatTarv"));
    setCaption(QStringLiteral("Assistent: Erfassung von Materialverbrauch"));
    auto* v = new QVBoxLayout(this);
    // The titles stand in the order of the Seite values, which serve as page indexes. A page
    // inserted here needs its enum value at the same position.
    m_seiten = std::make_unique<TAssistentenSeiten>(
        this, "PageMaterial",
        QStringList{QStringLiteral("1. erfassen ?"), QStringLiteral("2. reserviert / alternativ ?"), QStringLiteral("3. Verbrauch ?"),
         QStringLiteral("4. Rest entstanden?"), QStringLiteral("4.1. Rest "), QStringLiteral("4.2. Materialnr. für Rest"),
         QStringLiteral("5. OK"), QStringLiteral("Abbruch"), QStringLiteral("Ende"), QStringLiteral("Teiledaten ?"),
         QStringLiteral("Zeit ?")});
    PageMaterial = m_seiten->Stapel();
    v->addWidget(PageMaterial);
    const auto text = [this](Seite s, const QString& t) {
        auto* l = new QLabel(t, m_seiten->Seite(s));
        m_seiten->Inhalt(s)->addWidget(l);
        return l;
    };
    // This helper holds a reference to the local text, so it may only be called inside the
    // constructor and must not be captured by a slot.
    const auto feld = [this, &text](Seite s, const char* name, const QString& titel) {
        text(s, titel);
        auto* e = benannt(new QLineEdit(m_seiten->Seite(s)), name);
        m_seiten->Inhalt(s)->addWidget(e);
        return e;
    };

    // 1. capture this material?
    lFrage = benannt(text(Erfassen, QString()), "lFrage");
    lMaterial = benannt(text(Erfassen, QString()), "lMaterial");
    lFrage2 = benannt(text(Erfassen, QString()), "lFrage2");
    btnJa = m_seiten->Knopf(Erfassen, "btnJa", QStringLiteral("Ja F4"), Qt::Key_F4);
    btnVor = m_seiten->Knopf(Erfassen, "btnVor", QStringLiteral("<- Pos. vor F7"), Qt::Key_F7);
    btnWeiterPos = m_seiten->Knopf(Erfassen, "btnWeiterPos", QStringLiteral("Pos.weiter F8  ->"), Qt::Key_F8);
    // 2. the reserved one or another?
    text(Reserviert, QStringLiteral("Wurde das reservierte Material "));
    lReserviert = benannt(text(Reserviert, QString()), "lReserviert");
    text(Reserviert, QStringLiteral("verwendet?"));
    btnReserviertJa = m_seiten->Knopf(Reserviert, "btnReserviertJa", QStringLiteral("Ja F4"), Qt::Key_F4);
    btnAnderesMaterial =
        m_seiten->Knopf(Reserviert, "btnAnderesMaterial", QStringLiteral("Nein -> anderes Material F5"), Qt::Key_F5);
    // 3. the consumption per location
    text(Verbrauch, QStringLiteral("Verbrauch von Material"));
    lMaterialVerwendet = benannt(text(Verbrauch, QString()), "lMaterialVerwendet");
    const auto zahl = [&](const QString& titel, const char* name) {
        text(Verbrauch, titel);
        return benannt(text(Verbrauch, QString()), name);
    };
    lLagerbestand = zahl(QStringLiteral("Lagerbestand:"), "lLagerbestand");
    lReservAuftr = zahl(QStringLiteral("reserv. Auftr.:"), "lReservAuftr");
    lReservSonst = zahl(QStringLiteral("reserv. sonstig:"), "lReservSonst");
    lFrei = zahl(QStringLiteral("frei:"), "lFrei");
    lErfasst = zahl(QStringLiteral("hier bereits erfasst:"), "lErfasst");
    lVerbuchbar = zahl(QStringLiteral("verbuchbar:"), "lVerbuchbar");
    lMEH = benannt(text(Verbrauch, QString()), "lMEH");
    grdLagerorte = benannt(new QTableWidget(0, 3, m_seiten->Seite(Verbrauch)), "grdLagerorte");
    grdLagerorte->setHorizontalHeaderLabels({QStringLiteral("Lagerort"), QStringLiteral("Bestand"),
                                             QStringLiteral("Verbrauch")});
    grdLagerorte->horizontalHeader()->setStretchLastSection(true);
    m_seiten->Inhalt(Verbrauch)->addWidget(grdLagerorte);
    edScan = benannt(new QLineEdit(m_seiten->Seite(Verbrauch)), "edScan");
    edScan->hide();
    m_seiten->Inhalt(Verbrauch)->addWidget(edScan);
    lSumme = zahl(QStringLiteral("Summe Verbrauch:"), "lSumme");
    lHinweis = benannt(text(Verbrauch, QString()), "lHinweis");
    btnVerbrauchWeiter = m_seiten->Knopf(Verbrauch, "btnVerbrauchWeiter", QStringLiteral("weiter F4"), Qt::Key_F4);
    // 4. a remnant?
    text(Rest, QStringLiteral("Ist ein Rest von"));
    // This label has no member. Material_Setzen finds it by its object name, so the name must stay
    // the same in both places.
    benannt(text(Rest, QString()), "lRestMaterial");
    text(Rest, QStringLiteral("entstanden ?"));
    btnRestJa = m_seiten->Knopf(Rest, "btnRestJa", QStringLiteral("Ja F4"), Qt::Key_F4);
    btnRestNein = m_seiten->Knopf(Rest, "btnRestNein", QStringLiteral("Nein F5"), Qt::Key_F5);
    // 4.1 the remnant
    text(RestDaten, QStringLiteral("Rest für Material "));
    edFormatX = feld(RestDaten, "edFormatX", QStringLiteral("Format X"));
    edFormatY = feld(RestDaten, "edFormatY", QStringLiteral("Format Y"));
    edMenge = feld(RestDaten, "edMenge", QStringLiteral("Menge"));
    edBemerkung = feld(RestDaten, "edBemerkung", QStringLiteral("Bemerkung"));
    edLagerort = feld(RestDaten, "edLagerort", QStringLiteral("Lagerort (scannen)"));
    // Read-only is the resting state. The lookup on editingFinished runs only while the field is
    // writable, so merely tabbing through cannot disturb a location already found.
    edLagerort->setReadOnly(true);
    btnRestWeiter = m_seiten->Knopf(RestDaten, "btnRestWeiter", QStringLiteral("weiter F4"), Qt::Key_F4);
    // 4.2 its number
    text(RestMatNr, QStringLiteral("Es wird ein Rest mit dieser Materialnummer erzeugt:"));
    lRestMatNr = benannt(text(RestMatNr, QString()), "lRestMatNr");
    btnRestMatNrWeiter = m_seiten->Knopf(RestMatNr, "btnRestMatNrWeiter", QStringLiteral("weiter F4"), Qt::Key_F4);
    // Back means the enum value minus one, for example from RestDaten to Rest. The order of these
    // pages in Seite therefore has to follow the order of the steps.
    for (Seite s : {Reserviert, Verbrauch, Rest, RestDaten, RestMatNr})
        connect(m_seiten->Knopf(s, "btnZurueck", QStringLiteral("zurück F12"), Qt::Key_F12), &QPushButton::clicked, this,
                [this, s] { zeigen(Seite(s - 1)); });
    for (Seite s : {Erfassen, Reserviert, Verbrauch, Rest, RestDaten, RestMatNr})
        connect(m_seiten->Knopf(s, "btnAbbrechen", QStringLiteral("Abbr. esc"), Qt::Key_Escape), &QPushButton::clicked,
                this, &TFKostZeitDatenAssistMatTarv::abbrechen);
    // 5. and the closing questions
    text(OK, QStringLiteral("< Der Materialverbrauch wird eingetragen >"));
    text(OK, QStringLiteral("Wollen Sie weiteren Materialverbrauch erfassen?"));
    text(Abbruch, QStringLiteral("< Der Erfassungsvorgang wurde abgebrochen >"));
    text(Abbruch, QStringLiteral("Wollen Sie einen anderen Materialverbrauch erfassen?"));
    text(Ende, QStringLiteral("Sie haben keinen Materialverbrauch erfasst,\r\ndaher sind keine weiteren Eingaben möglich."));
    text(Ende, QStringLiteral("Wollen Sie Materialverbrauch erfassen?"));
    text(Teiledaten, QStringLiteral("Möchten Sie jetzt Teiledaten erfassen?"));
    text(Zeit, QStringLiteral("Möchten Sie jetzt Zeiten erfassen?"));
    // The first function answers F4, the second F5; the calls below keep to this order.
    const auto jaNein = [this](Seite s, std::function<void()> ja, std::function<void()> nein) {
        connect(m_seiten->Knopf(s, "btnJa", QStringLiteral("Ja F4"), Qt::Key_F4), &QPushButton::clicked, this, ja);
        connect(m_seiten->Knopf(s, "btnNein", QStringLiteral("Nein F5"), Qt::Key_F5), &QPushButton::clicked, this, nein);
    };
    // weiteres and naechster are captured by value in the slots below, since those run long after
    // the constructor's locals are gone.
    const auto weiteres = [this](bool ja) {
        if (Erfassung)
            Erfassung->Assistent.WeiteresMaterial = ja;
    };
    const auto naechster = [this](const QString& a) {
        if (Erfassung)
            Erfassung->Assistent.NaechsterAssistent = a;
        // The answer is written before the window closes, so it is in place for whoever reads the
        // record afterwards. An empty name means that no further assistant is wanted.
        close();
    };
    jaNein(
        OK,
        [this, weiteres] {
            weiteres(true);
            close();
        },
        [this, weiteres] {
            weiteres(false);
            zeigen(Teiledaten);
        });
    jaNein(
        Abbruch,
        [this, weiteres] {
            weiteres(true);
            close();
        },
        [this, weiteres] {
            weiteres(false);
            // Daten_Erfasst is set by speichern. A cancel after at least one stored consumption
            // still offers the parts data, while without any the worker lands on the page saying
            // that nothing further can be entered.
            zeigen(Erfassung && Erfassung->Daten_Erfasst ? Teiledaten : Ende);
        });
    jaNein(
        Ende,
        [this] {
            // Yes on this page restarts at page 1 in the same window, so the cancel mark set by
            // abbrechen has to be withdrawn first.
            if (Erfassung)
                Erfassung->Assistent.Abgebrochen = false;
            reservierungZeigen();
            zeigen(Erfassen);
        },
        [naechster] { naechster(QString()); });
    // No leads on to the question about times. Only a no to both questions ends with an empty next
    // assistant.
    jaNein(Teiledaten, [naechster] { naechster(QStringLiteral("Teiledaten")); }, [this] { zeigen(Zeit); });
    jaNein(Zeit, [naechster] { naechster(QStringLiteral("Zeiten")); }, [naechster] { naechster(QString()); });

    // the steps
    connect(btnJa, &QPushButton::clicked, this, [this] {
        // Page 2 is shown before the list opens. Without a reservation the worker goes straight to
        // the material list, and cancelling that list leaves page 2 on screen.
        zeigen(Reserviert);
        if (!reservierung())
            btnAnderesMaterial->click();
    });
    const auto bewegen = [this](int schritt) {
        if (!Erfassung)
            return;
        QTableWidget* g = Erfassung->dbGridLagerres;
        // The move happens in the capture form's own grid, which reservierung reads. Steps past
        // either end are ignored: with three rows, row 2 plus 1 gives 3 and the selection stays.
        const int z = g->currentRow() + schritt;
        if (z >= 0 && z < g->rowCount())
            g->setCurrentCell(z, 0);
        reservierungZeigen();
    };
    connect(btnVor, &QPushButton::clicked, this, [bewegen] { bewegen(-1); });
    connect(btnWeiterPos, &QPushButton::clicked, this, [bewegen] { bewegen(1); });
    connect(btnReserviertJa, &QPushButton::clicked, this, [this] {
        if (const TMaterialreservierung* r = reservierung())
            Material_Setzen(r->MatNr, r->Bezeichnung);
    });
    connect(btnAnderesMaterial, &QPushButton::clicked, this, &TFKostZeitDatenAssistMatTarv::materialWaehlen);
    connect(grdLagerorte, &QTableWidget::cellChanged, this, [this](int z, int s) {
        // Only edits of the consumption column count, and m_fuellen keeps out the changes the code
        // makes itself.
        if (!m_fuellen && s == osVerbrauch)
            Verbrauch_Setzen(z, grdLagerorte->item(z, s)->text());
    });
    connect(edScan, &QLineEdit::editingFinished, this, [this] {
        // The text is taken and the field cleared before hiding, because hiding moves the focus
        // away and can raise editingFinished again; that second call then finds an empty text and
        // does nothing.
        const QString t = edScan->text();
        edScan->clear();
        edScan->hide();
        if (!t.trimmed().isEmpty())
            _Lagerort_Suchen(t);
    });
    connect(btnVerbrauchWeiter, &QPushButton::clicked, this, [this] { zeigen(Rest); });
    connect(btnRestJa, &QPushButton::clicked, this, [this] {
        // The consumption is stored as soon as the remnant question is answered, whatever the
        // answer.
        speichern();
        // Must be set before zeigen, which skips RestDaten and goes to OK while m_rest is false.
        m_rest = true;
        zeigen(RestDaten);
    });
    connect(btnRestNein, &QPushButton::clicked, this, [this] {
        speichern();
        m_rest = false;
        zeigen(OK);
    });
    for (QLineEdit* e : {edFormatX, edFormatY, edMenge})
        connect(e, &QLineEdit::textChanged, this, &TFKostZeitDatenAssistMatTarv::restPruefen);
    // The checks on leaving a field only report text that is no whole number; whether the page may
    // be left is decided by restPruefen on each change.
    connect(edFormatX, &QLineEdit::editingFinished, this,
            [this] { ganzzahlPruefen(edFormatX, QStringLiteral("ungültige Formatangabe!")); });
    connect(edFormatY, &QLineEdit::editingFinished, this,
            [this] { ganzzahlPruefen(edFormatY, QStringLiteral("ungültige Formatangabe!")); });
    connect(edMenge, &QLineEdit::editingFinished, this,
            [this] { ganzzahlPruefen(edMenge, QStringLiteral("ungültige Mengenangabe!")); });
    connect(edLagerort, &QLineEdit::editingFinished, this, [this] {
        if (!edLagerort->isReadOnly())
            _Restlagerort_Pruefen();
    });
    connect(btnRestWeiter, &QPushButton::clicked, this, [this] {
        if (!Erfassung)
            return;
        // speichern leaves the remnant fields of the record alone, so they can be filled in after
        // it. The conversions below need no check, since restPruefen enables this button only for
        // positive whole numbers and a known location.
        speichern();
        TMatAssistAntwort& a = Erfassung->Assistent;
        a.RestFormatX = edFormatX->text().trimmed().toInt();
        a.RestFormatY = edFormatY->text().trimmed().toInt();
        a.RestMenge = edMenge->text().trimmed().toInt();
        a.RestBemerkung = edBemerkung->text();
        a.RestLagerortNr = m_restLagerortNr;
        a.RestLagerortText = m_restLagerortText;
        // A number is drawn only if the record holds none, so going back from page 4.2 and on
        // again keeps the first one. After an error the record holds -1, and the next press tries
        // again.
        if (a.RestMatNr <= 0 && Erfassung->Erfassungsdaten()) {
            const TErgebnis<int> nr = Erfassung->Erfassungsdaten()->RestMatNr_Neu();
            a.RestMatNr = _Ergebnis_Zeigen(nr, QStringLiteral("_Get_RestMatNr_Neu")) ? *nr : -1;
        }
        lRestMatNr->setText(QString::number(a.RestMatNr));
        zeigen(RestMatNr);
    });
    connect(btnRestMatNrWeiter, &QPushButton::clicked, this, [this] { zeigen(OK); });
}

// Defined here because destroying m_seiten needs the complete type TAssistentenSeiten, which this
// file includes.
TFKostZeitDatenAssistMatTarv::~TFKostZeitDatenAssistMatTarv() = default;

TFKostZeitDatenAssistMatTarv::Seite TFKostZeitDatenAssistMatTarv::aktuelleSeite() const
{
    return Seite(m_seiten->Aktuell());
}

// Gives the reservation belonging to the current grid row, or nullptr without a capture form,
// without a current row (-1) or with a row beyond the list. Grid and list are matched by index
// alone, so both must be in the same order. The pointer leads into the list: fetch it anew after a
// change instead of keeping it.
const TMaterialreservierung* TFKostZeitDatenAssistMatTarv::reservierung() const
{
    if (!Erfassung)
        return nullptr;
    const int z = Erfassung->dbGridLagerres->currentRow();
    const QList<TMaterialreservierung>& r = Erfassung->Reservierungsliste();
    return z >= 0 && z < r.size() ? &r.at(z) : nullptr;
}

void TFKostZeitDatenAssistMatTarv::doShow()
{
    TFQuorForm_MV::doShow();
    edMenge->clear();
    edLagerort->clear();
    // Number and text of the location belong together and are reset together; a number of 0 keeps
    // btnRestWeiter disabled until a location is found.
    m_restLagerortNr = 0;
    m_restLagerortText.clear();
    reservierungZeigen();
    zeigen(Erfassen);
}

// Brings page 1 and the reserved label of page 2 in line with the current grid row; it has to be
// called after each move of that row. Without a reservation the wording changes and
// btnReserviertJa is disabled, but btnJa stays usable so that unreserved material can be booked.
void TFKostZeitDatenAssistMatTarv::reservierungZeigen()
{
    const TMaterialreservierung* r = reservierung();
    if (r) {
        lFrage->setText(QStringLiteral("Wollen Sie Materialverbrauch für "));
        lMaterial->setText(QStringLiteral("%1 %2 %3").arg(r->MatNr).arg(r->Bezeichnung, r->Format));
        lFrage2->setText(QStringLiteral("erfassen ?"));
        lReserviert->setText(QString::number(r->MatNr) + QLatin1Char(' ') + r->Bezeichnung);
    } else {
        lFrage->setText(QStringLiteral("Es wurde kein Material reserviert!"));
        lMaterial->clear();
        lFrage2->setText(QStringLiteral("Wollen Sie dennoch Materialverbrauch erfassen?"));
        lReserviert->clear();
    }
    const int z = Erfassung ? Erfassung->dbGridLagerres->currentRow() : -1;
    const int n = Erfassung ? Erfassung->dbGridLagerres->rowCount() : 0;
    // At row 0 of 3 only forward is possible, at row 2 only back, because 2 is not below 3 - 1.
    btnVor->setEnabled(r && z > 0);
    btnWeiterPos->setEnabled(r && z < n - 1);
    btnReserviertJa->setEnabled(r != nullptr);
}

void TFKostZeitDatenAssistMatTarv::zeigen(Seite s)
{
    m_seiten->Zeigen(s);
    // the locations are loaded once per material: going back keeps what was typed
    if (s == Verbrauch && m_geladenFuer != m_matNr)
        verbrauchZeigen();
    else if (s == RestDaten) {
        // Without a remnant there is nothing to enter here, so the call is redirected to the
        // closing page.
        if (!m_rest) {
            zeigen(OK);
            return;
        }
        edFormatX->setFocus();
        restPruefen();
    }
}

void TFKostZeitDatenAssistMatTarv::materialWaehlen()
{
    // Without a reservation the thickness passed is 0. If the list is left without a choice, or
    // gives no positive number, the material chosen before stays as it was.
    const TMaterialreservierung* r = reservierung();
    int nr = 0;
    QString name;
    QString werkstoff;
    double x = 0;
    double y = 0;
    // the list pre-filtered by the reserved material's thickness
    double z = r ? r->Dicke : 0;
    if (_Materialliste_Auswahl_Filter(QString(), 0, 3, false, false, nr, 0, name, werkstoff, x, y, z) && nr > 0)
        Material_Setzen(nr, name);
}

void TFKostZeitDatenAssistMatTarv::Material_Setzen(int MatNr, const QString& Name)
{
    // m_matNr has to change before zeigen(Verbrauch), which compares it with m_geladenFuer to
    // decide whether the locations must be loaded.
    m_matNr = MatNr;
    m_matName = Name;
    const TMaterialreservierung* r = reservierung();
    // Decided by number, not by the button used: picking the reserved material from the list also
    // counts as reserved.
    m_reserviertesMaterial = r && r->MatNr == MatNr;
    lMaterialVerwendet->setText(QString::number(MatNr) + QLatin1Char(' ') + Name);
    for (QLabel* l : PageMaterial->findChildren<QLabel*>(QStringLiteral("lRestMaterial")))
        l->setText(lMaterialVerwendet->text());
    zeigen(Verbrauch);
    grdLagerorte->setFocus();
}

void TFKostZeitDatenAssistMatTarv::verbrauchZeigen()
{
    // the reserved material lime, another one fuchsia
    lMaterialVerwendet->setStyleSheet(m_reserviertesMaterial ? QStringLiteral("background: lime;")
                                                             : QStringLiteral("background: fuchsia;"));
    if (_dataMaterial) {
        const TErgebnis<QString> meh = _dataMaterial->_Mat_Get_BestellMEH_Text(QString::number(m_matNr));
        _Ergebnis_Zeigen(meh, QStringLiteral("_MAT_GET_BESTELLMEHNR"));
        lMEH->setText(meh.wertOder(QString()));
    }
    const TMaterialreservierung* r = reservierung();
    // The reserved amount is passed on only if the chosen material is the reserved one; for
    // another material the order has 0 reserved.
    const double fuerAuftrag = m_reserviertesMaterial && r ? r->Menge : 0;
    // Starts at 0, so that after a failed stock query verbrauchPruefen rejects any sum above 0
    // instead of using the limit of the previous material.
    m_verbuchbar = 0;
    m_geladenFuer = m_matNr;
    TTarvDatenerfassung* e = Erfassung ? Erfassung->Erfassungsdaten() : nullptr;
    if (e) {
        const TErgebnis<TMatLagerRes> lr = e->Mat_Lag_Res(m_matNr, 0, fuerAuftrag);
        if (_Ergebnis_Zeigen(lr, QStringLiteral("_Get_Mat_Lag_Res"))) {
            lLagerbestand->setText(matZahl(lr->Gesamt));
            lReservAuftr->setText(matZahl(lr->ReserviertAuftrag));
            lReservSonst->setText(matZahl(lr->ReserviertSonst));
            lFrei->setText(matZahl(lr->Frei));
            lErfasst->setText(matZahl(lr->Erfasst));
            lVerbuchbar->setText(matZahl(lr->Verbuchbar));
            m_verbuchbar = lr->Verbuchbar;
        }
        m_orte = e->Material_Lagerorte(m_matNr).wertOder({});
    }
    // One amount per location, at the same index as in m_orte and in the grid.
    m_mengen = QList<double>(m_orte.size(), 0.0);
    // setItem raises cellChanged; without this mark each prefilled 0,00 would pass through
    // Verbrauch_Setzen as if the worker had typed it.
    m_fuellen = true;
    grdLagerorte->setRowCount(int(m_orte.size()));
    for (int z = 0; z < m_orte.size(); ++z) {
        grdLagerorte->setItem(z, osLagerort, matZelle(m_orte.at(z).value(QStringLiteral("LAGERORT")).toString(), false));
        grdLagerorte->setItem(z, osBestand,
                              matZelle(matZahl(m_orte.at(z).value(QStringLiteral("FBESTAND")).toDouble()), false));
        grdLagerorte->setItem(z, osVerbrauch, matZelle(matZahl(0), true));
    }
    m_fuellen = false;
    if (!m_orte.isEmpty())
        grdLagerorte->setCurrentCell(0, osVerbrauch);
    lSumme->setText(matZahl(0));
    lHinweis->clear();
    // Stays disabled until an entry has passed Verbrauch_Setzen; the prefilled zeros do not
    // release it.
    btnVerbrauchWeiter->setEnabled(false);
}

// Takes the amount for one location, either from the grid's cellChanged or from a direct call, and
// ends in the check of the sum. Rows outside the loaded locations are ignored.
void TFKostZeitDatenAssistMatTarv::Verbrauch_Setzen(int Zeile, const QString& Menge)
{
    if (Zeile < 0 || Zeile >= m_mengen.size())
        return;
    double d = 0;
    const QString t = Menge.trimmed();
    // An empty cell is valid and counts as 0, since d keeps its starting value.
    const bool zahl = t.isEmpty() || mv::text::tryStrToFloat(t, d);
    m_mengen[Zeile] = zahl ? d : 0;
    // A direct call has to bring the cell up to date; an edit in the grid already shows the text.
    // The mark stops setText from calling this method again through cellChanged.
    if (!m_fuellen && grdLagerorte->item(Zeile, osVerbrauch)->text() != Menge) {
        m_fuellen = true;
        grdLagerorte->item(Zeile, osVerbrauch)->setText(Menge);
        m_fuellen = false;
    }
    // Returns before verbrauchPruefen, which would see the amount as 0, clear the hint and enable
    // the button.
    if (!zahl) {
        lHinweis->setText(QStringLiteral("ungültige Eingabe"));
        lHinweis->setStyleSheet(QStringLiteral("color: red;"));
        btnVerbrauchWeiter->setEnabled(false);
        return;
    }
    verbrauchPruefen();
}

void TFKostZeitDatenAssistMatTarv::verbrauchPruefen()
{
    double summe = 0;
    for (double m : std::as_const(m_mengen))
        summe += m;
    lSumme->setText(matZahl(summe));
    // The limit applies to the sum over the locations, and reaching it exactly is allowed: with 10
    // bookable, 6 and 4 pass, while 6 and 5 give 11 and show the maximum of 10.
    if (summe > m_verbuchbar) {
        lHinweis->setText(QStringLiteral("maximale Menge = %1").arg(m_verbuchbar, 0, 'f', 0));
        lHinweis->setStyleSheet(QStringLiteral("color: red;"));
        btnVerbrauchWeiter->setEnabled(false);
        return;
    }
    lHinweis->clear();
    btnVerbrauchWeiter->setEnabled(true);
}

bool TFKostZeitDatenAssistMatTarv::_Lagerort_Suchen(const QString& Name)
{
    // Case and surrounding blanks are ignored. The first match wins and its consumption cell is
    // opened for typing, so the worker can enter the amount right after the scan.
    for (int z = 0; z < m_orte.size(); ++z)
        if (m_orte.at(z).value(QStringLiteral("LAGERORT")).toString().trimmed().compare(Name.trimmed(),
                                                                                          Qt::CaseInsensitive)
            == 0) {
            grdLagerorte->setCurrentCell(z, osVerbrauch);
            grdLagerorte->setFocus();
            grdLagerorte->editItem(grdLagerorte->item(z, osVerbrauch));
            return true;
        }
    mv::vcl::messageDlg(QStringLiteral("Lagerort ungültig oder kein Bestand!"), mv::vcl::MsgType::Error, mv::vcl::mbOK);
    return false;
}

void TFKostZeitDatenAssistMatTarv::speichern()
{
    if (!Erfassung)
        return;
    TMatAssistAntwort& a = Erfassung->Assistent;
    a.MatNr = m_matNr;
    a.MatName = m_matName;
    // Sum and list are rebuilt from nothing, so repeated calls do not add up. Amounts of 3, 0 and
    // 2 give a consumption of 5 and two entries, as locations without consumption are left out.
    a.Verbrauch = 0;
    a.Lagerorte.clear();
    for (int z = 0; z < m_orte.size(); ++z) {
        a.Verbrauch += m_mengen.at(z);
        if (m_mengen.at(z) > 0)
            a.Lagerorte << std::pair{m_orte.at(z).value(QStringLiteral("ILAGERORTNR")).toInt(), m_mengen.at(z)};
    }
    a.ReserviertesMaterial = m_reserviertesMaterial;
    // Storing withdraws an earlier cancel; Daten_Erfasst later decides where a no on the page
    // Abbruch leads.
    a.Abgebrochen = false;
    Erfassung->Daten_Erfasst = true;
}

bool TFKostZeitDatenAssistMatTarv::ganzzahlPruefen(QLineEdit* feld, const QString& meldung)
{
    const QString t = feld->text().trimmed();
    // An empty field passes, so the worker can leave it and fill it later. 12,5 is refused here,
    // whereas -5 is a whole number and is held back only by restPruefen.
    bool ok = t.isEmpty();
    if (!ok)
        t.toInt(&ok);
    if (!ok) {
        mv::vcl::messageDlg(meldung, mv::vcl::MsgType::Error, mv::vcl::mbOK);
        feld->setFocus();
    }
    return ok;
}

void TFKostZeitDatenAssistMatTarv::restPruefen()
{
    const auto positiv = [](const QLineEdit* e) {
        bool ok = false;
        // toInt gives 0 for empty or unreadable text, so an empty field, 0 and 2,5 all keep the
        // button disabled.
        return e->text().trimmed().toInt(&ok) > 0 && ok;
    };
    btnRestWeiter->setEnabled(positiv(edFormatX) && positiv(edFormatY) && positiv(edMenge) && m_restLagerortNr > 0);
}

bool TFKostZeitDatenAssistMatTarv::_Restlagerort_Pruefen()
{
    const QString t = edLagerort->text().trimmed();
    // The field is locked again at once, which ends the scan: a further editingFinished is then
    // ignored. The old location is dropped before the lookup, so an unknown text leaves none and
    // btnRestWeiter disabled.
    edLagerort->setReadOnly(true);
    m_restLagerortNr = 0;
    m_restLagerortText.clear();
    if (!t.isEmpty() && Daten) {
        const TErgebnis<std::pair<int, QString>> ort = Daten->Lagerort_Aus_Text(t);
        if (ort) {
            m_restLagerortNr = ort->first;
            m_restLagerortText = ort->second;
            edLagerort->setText(ort->second);
        }
    }
    restPruefen();
    return m_restLagerortNr > 0;
}

bool TFKostZeitDatenAssistMatTarv::_Restlagerort_Auswaehlen()
{
    int nummer = 0;
    QString name;
    // Leaving the selection without a choice keeps the location found before.
    if (!_Lagerort_Auswahl(nummer, name) || nummer <= 0)
        return false;
    // Locked before the focus moves on to edBemerkung; otherwise leaving the field would start
    // _Restlagerort_Pruefen and replace the number just chosen by a lookup of its name.
    edLagerort->setReadOnly(true);
    m_restLagerortNr = nummer;
    m_restLagerortText = name;
    edLagerort->setText(name);
    restPruefen();
    edBemerkung->setFocus();
    return true;
}

// Does not close the window: it marks the cancel and asks on the page Abbruch how to go on.
// Amounts already stored by speichern stay in the record.
void TFKostZeitDatenAssistMatTarv::abbrechen()
{
    if (Erfassung)
        Erfassung->Assistent.Abgebrochen = true;
    zeigen(Abbruch);
}

void TFKostZeitDatenAssistMatTarv::keyDown(mv::vcl::KeyEventArgs& args)
{
    // a scan start character opens the scan field (page 3) or the remnant's location field
    if (scanZeichen(args.text) && aktuelleSeite() == Verbrauch && !edScan->isVisible()) {
        // Shown first, because a hidden field cannot take the focus. The start character is used
        // up here; while the field is open, this branch no longer catches such characters.
        edScan->show();
        edScan->setFocus();
        args.handled = true;
        return;
    }
    if (aktuelleSeite() == RestDaten && TAssistentenSeiten::Scan_Oeffnen(edLagerort, args.text, QStringLiteral("#*+"))) {
        args.handled = true;
        return;
    }
    // F8 opens the location list only while the cursor is in the location field; elsewhere on this
    // page the key goes on to the general handling below.
    if (aktuelleSeite() == RestDaten && args.key == Qt::Key_F8 && focusWidget() == edLagerort) {
        _Restlagerort_Auswaehlen();
        args.handled = true;
        return;
    }
    // Scan characters and F8 are tested before the page's button keys. The function passed along
    // closes the window directly, so unlike abbrechen it also answers the question about further
    // material with no.
    if (m_seiten->Taste(args.key, [this] {
            if (Erfassung) {
                Erfassung->Assistent.Abgebrochen = true;
                Erfassung->Assistent.WeiteresMaterial = false;
            }
            close();
        })) {
        args.handled = true;
        return;
    }
    // Keys that nothing here has used go to the base form.
    TFQuorForm_MV::keyDown(args);
}
