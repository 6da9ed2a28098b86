/*
 * Builds three small dialogs and carries their results back in two ways. TFAufBeleg_Neu and
 * TFZusatzkosten give a choice through the form hand-over functions and withdraw it on cancelling,
 * while TFAufBestPos copies its public numbers into the text fields on showing and back on
 * "Übernehmen". TFZusatzkosten builds on the general list window: it supplies the query, its
 * conditions and the row to hand back, and leaves loading and display to the base class.
 */
#include "orders/dialoge/kleinedialoge.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "components/grid/dbgrid.h"
#include "components/infopanel/infopanel.h"
#include "orders/dialoge/zusatzartikel.h"
#include "core/data/dataglobal.h"
#include "core/forms/fensterbau.h"
#include "core/globals.h"
#include "core/launcher/formuebergabe.h"
#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/screen.h"

using fensterbau::benannt;

namespace {

// The stretch goes in before the buttons, so they sit at the right edge in the order of the list.
// The layout v takes ownership of the new row; the returned pointer only serves to add to it.
QHBoxLayout* knopfzeile(QVBoxLayout* v, std::initializer_list<QPushButton*> knoepfe)
{
    auto* z = new QHBoxLayout;
    z->addStretch(1);
    for (QPushButton* k : knoepfe)
        z->addWidget(k);
    v->addLayout(z);
    return z;
}

// A modal form ends through its result, which goes to the code waiting for it. A form shown in the
// ordinary way has nobody waiting, so it is just closed and ergebnis is dropped.
void schliessen(mv::vcl::Form* f, int ergebnis)
{
    if (f->isModal())
        f->setModalResult(ergebnis);
    else
        f->close();
}

} // namespace

// --- TFAufBeleg_Neu ----------------------------------------------------------------------------

TFAufBeleg_Neu::TFAufBeleg_Neu(QWidget* owner) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("FAufBeleg_Neu"));
    setClassName(QStringLiteral("TFAufBeleg_Neu"));
    setCaption(QStringLiteral("Neuer Beleg zu Auftrag"));
    setPosition(mv::vcl::FormPosition::MainFormCenter);
    resize(420, 240);
    auto* v = new QVBoxLayout(this);
    ip_Kopf = fensterbau::kopf(this, QStringLiteral("Neuer Beleg zu Auftrag"),
                               QStringLiteral("Wählen Sie hier, welchen neuen Beleg Sie zum Auftrag anlegen möchten."), 40);
    v->addWidget(ip_Kopf);
    v->addWidget(new QLabel(QStringLiteral("Welcher neuer Beleg soll erzeugt werden ?"), this));
    rbn_LieferscheinKunde =
        benannt(new QRadioButton(QStringLiteral("Lieferschein an Kunde"), this), "rbn_LieferscheinKunde");
    rbn_Bestellung = benannt(new QRadioButton(QStringLiteral("Bestellung"), this), "rbn_Bestellung");
    rbn_LieferscheinLieferant =
        benannt(new QRadioButton(QStringLiteral("Lieferschein an Lieferant"), this), "rbn_LieferscheinLieferant");
    for (QRadioButton* r : {rbn_LieferscheinKunde, rbn_Bestellung, rbn_LieferscheinLieferant})
        v->addWidget(r);
    // One button is checked from the start, and radio buttons with the same parent exclude each
    // other, so OK always finds exactly one.
    rbn_LieferscheinKunde->setChecked(true);
    v->addStretch(1);
    btn_OK = mv::vcl::button(this, QStringLiteral("btn_OK"), QStringLiteral("OK"));
    btn_Abbrechen = mv::vcl::button(this, QStringLiteral("btn_Abbrechen"), QStringLiteral("Abbrechen"));
    knopfzeile(v, {btn_OK, btn_Abbrechen});
    setDefaultButton(btn_OK);
    setCancelButton(btn_Abbrechen);
    connect(btn_OK, &QPushButton::clicked, this, [this] { OK(); });
    connect(btn_Abbrechen, &QPushButton::clicked, this, [this] { Abbrechen(); });
}

TFAufBeleg_Neu::~TFAufBeleg_Neu() = default;

void TFAufBeleg_Neu::FormCreate()
{
    // Starts from "nothing chosen", so only OK can leave a choice behind.
    _Auswahl_Zuruecknehmen(this);
}

void TFAufBeleg_Neu::OK()
{
    // The last branch is reached by elimination and stands for the supplier delivery note. A
    // fourth button would end up there as code "2" unless it gets a test of its own.
    if (rbn_Bestellung->isChecked())
        _Auswahl_Geben(this, TAuswahl(QStringLiteral("1")));
    else if (rbn_LieferscheinKunde->isChecked())
        _Auswahl_Geben(this, TAuswahl(QStringLiteral("0")));
    else
        _Auswahl_Geben(this, TAuswahl(QStringLiteral("2")));
    // Must precede schliessen, because doClose withdraws the choice as long as the flag is false.
    m_uebernommen = true;
    schliessen(this, mv::vcl::mrOk);
}

void TFAufBeleg_Neu::Abbrechen()
{
    _Auswahl_Zuruecknehmen(this);
    m_uebernommen = false;
    schliessen(this, mv::vcl::mrCancel);
}

void TFAufBeleg_Neu::doClose(mv::vcl::CloseAction& action)
{
    // Closing by the window frame does not pass through Abbrechen, so the choice is withdrawn here
    // as well.
    if (!m_uebernommen)
        _Auswahl_Zuruecknehmen(this);
    TFQuorForm_MV::doClose(action);
    action = mv::vcl::CloseAction::Free;
}

// --- TFAufBestPos --------------------------------------------------------------------------------

TFAufBestPos::TFAufBestPos(QWidget* owner) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("FAufBestPos"));
    setClassName(QStringLiteral("TFAufBestPos"));
    setCaption(QStringLiteral("Bestellpositionen hochzählen"));
    setPosition(mv::vcl::FormPosition::MainFormCenter);
    resize(440, 220);
    auto* v = new QVBoxLayout(this);
    ip_Kopf = fensterbau::kopf(this, QStringLiteral("Bestellpositionen hochzählen"),
                               QStringLiteral("Die Bestellposition im Auftrag kann durch Eingeben eines Startwertes und "
                                              "einer Schrittweite automatisch hochgezählt werden."),
                               50);
    v->addWidget(ip_Kopf);
    auto* raster = new QGridLayout;
    edStartwert = benannt(new QLineEdit(this), "edStartwert");
    edSchrittweite = benannt(new QLineEdit(this), "edSchrittweite");
    int zeile = 0;
    // The pattern keeps out signs and letters but accepts an empty field and more digits than an
    // int can hold, so Uebernehmen still has to check the conversion. Each validator belongs to
    // its field and goes with it.
    for (auto [text, e] : {std::pair<const char*, QLineEdit*>{"Startwert", edStartwert}, {"Schrittweite", edSchrittweite}}) {
        // digits only
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), e));
        raster->addWidget(new QLabel(QString::fromUtf8(text), this), zeile, 0);
        raster->addWidget(e, zeile++, 1);
    }
    v->addLayout(raster);
    v->addStretch(1);
    btn_Uebernehmen = mv::vcl::button(this, QStringLiteral("btn_Uebernehmen"), QStringLiteral("Übernehmen"));
    btn_Abbrechen = mv::vcl::button(this, QStringLiteral("btn_Abbrechen"), QStringLiteral("Abbrechen"));
    knopfzeile(v, {btn_Uebernehmen, btn_Abbrechen});
    setCancelButton(btn_Abbrechen);
    connect(btn_Uebernehmen, &QPushButton::clicked, this, [this] { Uebernehmen(); });
    connect(btn_Abbrechen, &QPushButton::clicked, this, [this] { Abbrechen(); });
}

TFAufBestPos::~TFAufBestPos() = default;

// The fields are filled here and not in the constructor, because the caller sets Startwert and
// Schrittweite between creating and showing the dialog.
void TFAufBestPos::doShow()
{
    edStartwert->setText(QString::number(Startwert));
    edSchrittweite->setText(QString::number(Schrittweite));
    TFQuorForm_MV::doShow();
}

// Both texts are converted before either number is stored, so a bad one never leaves a half
// change. With "10" and an empty step, ok2 is false and Startwert keeps its old value;
// "3000000000" fails likewise, as it exceeds the range of int.
bool TFAufBestPos::Uebernehmen()
{
    bool ok1 = false, ok2 = false;
    const int start = edStartwert->text().trimmed().toInt(&ok1);
    const int schritt = edSchrittweite->text().trimmed().toInt(&ok2);
    if (!ok1 || !ok2)
        return false;
    Startwert = start;
    Schrittweite = schritt;
    schliessen(this, mv::vcl::mrOk);
    return true;
}

void TFAufBestPos::Abbrechen()
{
    schliessen(this, mv::vcl::mrCancel);
}

void TFAufBestPos::doClose(mv::vcl::CloseAction& action)
{
    TFQuorForm_MV::doClose(action);
    action = mv::vcl::CloseAction::Free;
}

// --- TFZusatzkosten ------------------------------------------------------------------------------

TFZusatzkosten::TFZusatzkosten(QWidget* owner) : TFListenfenster(owner)
{
    Liste_Einrichten(QStringLiteral("TFZusatzkosten"), QStringLiteral("Zusatzkosten"),
                     QStringLiteral("Artikel auswählen mit Doppelklick.\r\nAbbruch mit Escape"));
    setObjectName(QStringLiteral("FZusatzkosten"));
    resize(640, 360);
    ta_Liste->setObjectName(QStringLiteral("ta_Zusatz"));
    qry_Liste->setObjectName(QStringLiteral("IBQry_GetZusatzArtikel"));
    ds_Liste->setObjectName(QStringLiteral("ds_Zusatz"));
    grd_Liste->setObjectName(QStringLiteral("wwDBGrid1"));
    // the customer and the day are bound values (Bedingungen)
    Abfrage_Setzen(QStringLiteral("select distinct P.ArtikelNr, A.Artikelbez, P.Wert from Preise P left outer join "
                                  "Artikel A on (P.ArtikelNr = A.ArtikelNr)"),
                   QStringLiteral("P.Typ = 'P' and P.Preisart = 'Zusatz'"));
    Spalte(QStringLiteral("ARTIKELNR"), QStringLiteral("Artikel-Nr."));
    Spalte(QStringLiteral("ARTIKELBEZ"), QStringLiteral("Bezeichnung"));
    Spalte(QStringLiteral("WERT"), QStringLiteral("Preis"))->SetFormatString(QStringLiteral("0.00"));
    grd_Liste->setToolTip(QStringLiteral("Artikel auswählen mit Doppelklick.\r\nAbbruch mit Escape"));
    // Key presses go to the grid and not to this window, so Enter is caught by a filter on the
    // grid (eventFilter).
    grd_Liste->installEventFilter(this);
    Auswahl_Einrichten(false, QString(), QString(), "btn_Uebernehmen", "btn_Abbrechen");
    // taken over by double click or Enter, as the head says
    for (QAction* a : {Action_Uebernehmen, Action_Exportieren, Action_GridExport})
        Aktion_Anbieten(a, false);
}

TFZusatzkosten::~TFZusatzkosten() = default;

void TFZusatzkosten::FormCreate()
{
    TFListenfenster::FormCreate();
    // nothing to filter: customer and day come from the caller, in the key
    // it opened the list with (_Zusatzartikel_Waehlen)
    pnl_Filter->hide();
    // Opened without a key, the window runs no query here; the caller then has to call
    // _Zusatzartikel_Vorhanden itself.
    if (!_Formularschluessel(this).leer()) {
        const TZusatzartikelSchluessel s = _Zusatzartikel_Schluessel(this);
        _Zusatzartikel_Vorhanden(s.KundenNr, s.Datum);
    }
}

// Lets through prices of the customer and general ones whose customer number is empty or null. A
// price counts when it has begun and is either open-ended or not yet over, both limits included:
// valid from the 1st to the 10th, it still matches on the 10th, because the day is bound as its
// first moment. A row without GueltigVon drops out, since a comparison with null is never true.
// The same day is bound under three names, one for each place in the text.
void TFZusatzkosten::Bedingungen(QStringList& Sql, QVariantMap& Werte)
{
    Sql << QStringLiteral("((P.KundenNr = :KundenNr) or (P.KundenNr = '') or (P.KundenNr is null))")
        << QStringLiteral("(((P.GueltigVon <= :Datum1) and (P.GueltigBis is null)) or ((P.GueltigVon <= :Datum2) and "
                          "(P.GueltigBis >= :Datum3)))");
    Werte.insert(QStringLiteral("KundenNr"), m_kunde);
    // m_tag stays invalid until _Zusatzartikel_Vorhanden has run, so an earlier load uses today.
    const QDateTime tag = m_tag.isValid() ? m_tag : QDate::currentDate().startOfDay();
    for (const char* p : {"Datum1", "Datum2", "Datum3"})
        Werte.insert(QLatin1String(p), tag);
}

QString TFZusatzkosten::Reihenfolge() const
{
    return QStringLiteral("order by P.ArtikelNr");
}

// Customer and day must be stored before the refresh, because Bedingungen binds them from the
// members. The result says that the query is open and not that it has rows: an empty list also
// gives true.
bool TFZusatzkosten::_Zusatzartikel_Vorhanden(const QString& KundenNr, const QDate& Datum)
{
    if (!_dataGlobal)
        return false;
    m_kunde = KundenNr.trimmed();
    m_tag = (Datum.isValid() ? Datum : QDate::currentDate()).startOfDay();
    Aktualisieren();
    return qry_Liste->active();
}

void TFZusatzkosten::Uebernehmen()
{
    if (Daten()->active() && !Daten()->isEmpty() && grd_Liste->Count() > 0) {
        TFListenfenster::Uebernehmen();
        return;
    }
    // an empty list hands back nothing
    artikelGeben(QString());
    // The dialog ends with mrOk although nothing is chosen, so a caller has to look at the choice
    // and not only at the modal result.
    schliessen(this, mv::vcl::mrOk);
}

void TFZusatzkosten::Auswahl_Uebergeben()
{
    artikelGeben(Aktuelle_Zeile().value(QStringLiteral("ARTIKELNR")).toString().trimmed(),
                 Aktuelle_Zeile().value(QStringLiteral("ARTIKELBEZ")).toString().trimmed());
}

void TFZusatzkosten::Auswahl_Abbrechen()
{
    artikelGeben(QString());
    TFListenfenster::Auswahl_Abbrechen();
}

// An empty number is the sign for "nothing chosen" and withdraws the choice. As Auswahl_Uebergeben
// trims the number, a row whose number is only blanks counts as no choice too.
void TFZusatzkosten::artikelGeben(const QString& ArtikelNr, const QString& Bezeichnung)
{
    if (ArtikelNr.isEmpty())
        _Auswahl_Zuruecknehmen(this);
    else
        _Auswahl_Geben(this, TAuswahl(ArtikelNr, Bezeichnung));
}

void TFZusatzkosten::doShow()
{
    // The default -1 means that the caller has no wish. Only the horizontal position is changed;
    // y() keeps the height.
    if (Links >= 0)
        move(Links, y());
    TFListenfenster::doShow();
}

void TFZusatzkosten::doClose(mv::vcl::CloseAction& action)
{
    TFListenfenster::doClose(action);
    action = mv::vcl::CloseAction::Free;
}

// Qt reports the main Enter key as Key_Return and the one on the number pad as Key_Enter, so both
// are tested. Returning true keeps the key from the grid, which would otherwise handle it as well.
bool TFZusatzkosten::eventFilter(QObject* o, QEvent* e)
{
    if (o == grd_Liste && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            mv::vcl::guarded([this] { Uebernehmen(); });
            return true;
        }
    }
    return TFListenfenster::eventFilter(o, e);
}
