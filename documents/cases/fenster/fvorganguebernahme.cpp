/*
 * Offers the six ways to turn a case into a new document, plus a link to an existing one, and
 * carries out the choice. The button handler reads the options, lets the case service check them
 * and keeps the resulting record. A link is left to the caller, while a new document is opened and
 * started from here. Some kinds take the case with their start; for the others an object owned by
 * the new form waits for the message about the new head record and then writes the link.
 */
#include "documents/cases/fenster/fvorganguebernahme.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/data/aenderungsdienst.h"
#include "core/data/dataglobal.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/forms/fensterbau.h"
#include "core/launcher/formularregister.h"
#include "core/schnittstellen/auftragsanlage.h"
#include "core/schnittstellen/einkaufsbelege.h"
#include "core/schnittstellen/schnittstellen.h"
#include "core/schnittstellen/verkaufsbelege.h"
#include "documents/cases/daten/vorgaenge.h"
#include "components/infopanel/infopanel.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/screen.h"
#include "platform/vcl/waitcursor.h"

namespace {

// the option's caption, the window of the new document, how it starts it
// and the kind of record its head is (the case is linked once it is made)
struct TNeuerBeleg {
    // Object name of the radio button, by which it can be found with findChild.
    const char* name;
    // Title and text become the button's two-line caption, joined by a line break.
    const char* titel;
    const char* text;
    // The name under which the form register creates the window, not a C++ type used here.
    const char* klasse;
    // "" : the form links the case itself (it takes the case with _Vorgang_Uebergeben)
    const char* satzart;
};

// The position in this table is the option number: the radio buttons are created in this order,
// the checked index goes into Option, and the switch in neuerBeleg relies on it. Moving a row
// means changing the case labels too; row 2, for example, is the quick quotation because Art == 2
// is tested there.
const TNeuerBeleg kNeu[] = {
    {"rb_Anfrage", "Anfrage", "Übernahme des Vorgangs in eine Anfrage vom Kunden.", "TFKundenAnfrage", "KUNDANFRAGEKOPF"},
    {"rb_Angebot", "Angebot", "Übernahme des Vorgangs in ein Angebot an den Kunden.", "TFAngebot", "ANGEBOTSTAMM"},
    {"rb_Schnellangebot", "Schnellangebot", "Übernahme des Vorgangs in ein Schnellangebot.", "TFAngebot",
     "ANGEBOTSTAMM"},
    {"rb_Auftrag", "Auftrag", "Übernahme des Vorgangs in einen Auftrag.", "TFAuftrag", ""},
    {"rb_Vorkalkulation", "Vorkalkulation", "Übernahme des Vorgangs in eine Vorkalkulation.", "TFVkArtikel", ""},
    {"rb_Bestellung", "Bestellung / Anfrage",
     "Übernahme des Vorgangs in eine Bestellung oder Anfrage an einen Lieferanten.", "TFBestell", "BESTKOPF"},
};

// Kept by the target form: links the case to the first document of its kind
// made after the form started it, then goes.
class TVorgangZielWaechter : public QObject {
public:
    // Being a child of the target form ties its life to that window: if the form is destroyed
    // before a document was made, the wait ends with it and the case stays unlinked.
    TVorgangZielWaechter(mv::vcl::Form* Ziel, const QString& Satzart, const TVorgangZielBelegData& Daten)
        : QObject(Ziel), m_daten(Daten)
    {
        // A message without a sender is accepted, but one sent by another form is not, so a
        // document made in a second window of the same kind isn't taken for this one.
        TAenderungsdienst::Instanz().Abonnieren(this, Satzart, [this, Ziel](const TAenderung& a) {
            if (a.Aenderungsart != TAenderung::Neu || (a.Absender && a.Absender != Ziel) || !m_daten.Aktiv)
                return;
            // The key has to be a positive whole number; an empty, zero or non-numeric key is
            // passed over and the wait goes on.
            const QString nr = a.Schluessel.trimmed();
            if (nr.isEmpty() || nr.toInt() <= 0)
                return;
            m_daten.BelegNr = nr;
            // Position 0 links the document as a whole, not one of its lines.
            m_daten.PosNr = 0;
            if (_dataGlobal)
                mv::vcl::guarded([this] { _dataGlobal->_Vorgang_Ziel_Beleg_Setzen(m_daten); });
            // The object lives on until the event loop deletes it, so the flag and the cancelled
            // subscription keep a second document from being linked in the meantime.
            m_daten.Aktiv = false;
            TAenderungsdienst::Instanz().Abbestellen(this);
            deleteLater();
        });
    }

private:
    TVorgangZielBelegData m_daten;
};

} // namespace

TFdms_Vorgang_Uebernahme::TFdms_Vorgang_Uebernahme(QWidget* owner) : mv::vcl::Form(owner)
{
    setObjectName(QStringLiteral("Fdms_Vorgang_Uebernahme"));
    setWindowTitle(QStringLiteral("Übernahme Vorgang in ..."));
    auto* l = new QVBoxLayout(this);
    l->addWidget(fensterbau::kopf(this, QStringLiteral("Übernahme des Vorgangs in ..."),
                                  QStringLiteral("Zur Übernahme des ausgewählten Vorgangs wählen Sie einer der möglichen "
                                                 "Optionen:"),
                                  60));
    auto* neu = new QGroupBox(QStringLiteral("Übernahme in einen neuen Beleg ..."), this);
    auto* nl = new QVBoxLayout(neu);
    for (const TNeuerBeleg& b : kNeu) {
        // Title and text contain umlauts and need decoding from UTF-8; the object names are plain
        // ASCII.
        auto* rb = new QRadioButton(QString::fromUtf8(b.titel) + QLatin1Char('\n') + QString::fromUtf8(b.text), neu);
        rb->setObjectName(QLatin1String(b.name));
        nl->addWidget(rb);
        rb_Neu << rb;
    }
    l->addWidget(neu);
    auto* alt = new QGroupBox(QStringLiteral("Übernahme in einen bestehenden Beleg ..."), this);
    auto* al = new QGridLayout(alt);
    rb_Zuordnen = fensterbau::benannt(
        new QRadioButton(QStringLiteral("Beleg zuordnen ...\nZuordnen des Vorgangs zu einem bestehenden Beleg."), alt),
        "rb_Zuordnen");
    cb_Belegart = fensterbau::benannt(new QComboBox(alt), "cb_Belegart");
    cb_Belegart->setEditable(true);
    // The service returns the kinds as one text with a CR LF between the entries.
    cb_Belegart->addItems(T_dataGlobal::_Vorgang_Belegarten_Text(true).split(QStringLiteral("\r\n")));
    cb_Belegart->setCurrentIndex(0);
    ed_BelegNr = fensterbau::benannt(new QLineEdit(alt), "ed_BelegNr");
    ed_BelegPos = fensterbau::benannt(new QLineEdit(alt), "ed_BelegPos");
    al->addWidget(rb_Zuordnen, 0, 0, 1, 2);
    al->addWidget(cb_Belegart, 1, 0, 1, 2);
    al->addWidget(new QLabel(QStringLiteral("Beleg-Nummer"), alt), 2, 0);
    al->addWidget(ed_BelegNr, 2, 1);
    al->addWidget(new QLabel(QStringLiteral("Beleg-Position"), alt), 3, 0);
    al->addWidget(ed_BelegPos, 3, 1);
    l->addWidget(alt);
    // choosing a kind or typing a number means a link
    connect(cb_Belegart, &QComboBox::activated, rb_Zuordnen, [this] { rb_Zuordnen->setChecked(true); });
    // textEdited reports typing by the user but not setText, so the trimming in _Uebernehmen
    // doesn't select the link option by itself.
    for (QLineEdit* e : {ed_BelegNr, ed_BelegPos})
        connect(e, &QLineEdit::textEdited, rb_Zuordnen, [this] { rb_Zuordnen->setChecked(true); });
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    btn_Uebernehmen = mv::vcl::button(this, QStringLiteral("btn_Uebernehmen"), QStringLiteral("Übernehmen"));
    btn_Abbrechen = mv::vcl::button(this, QStringLiteral("btn_Abbrechen"), QStringLiteral("Abbrechen"));
    knoepfe->addWidget(btn_Uebernehmen);
    knoepfe->addWidget(btn_Abbrechen);
    l->addLayout(knoepfe);
    // A refused take-over leaves the dialog open, so that the user can correct the input.
    connect(btn_Uebernehmen, &QPushButton::clicked, this, [this] {
        mv::vcl::guarded([this] {
            if (_Uebernehmen())
                setModalResult(mv::vcl::mrOk);
        });
    });
    setModalResultButton(btn_Abbrechen, mv::vcl::mrCancel);
}

bool TFdms_Vorgang_Uebernahme::_Uebernehmen()
{
    TVorgangUebernahme e;
    for (qsizetype i = 0; i < rb_Neu.size(); ++i)
        if (rb_Neu[i]->isChecked())
            e.Option = int(i);
    if (rb_Zuordnen->isChecked())
        e.Option = TVorgangUebernahme::Zuordnen;
    ed_BelegNr->setText(ed_BelegNr->text().trimmed());
    ed_BelegPos->setText(ed_BelegPos->text().trimmed());
    e.Belegart = cb_Belegart->currentText();
    e.BelegNr = ed_BelegNr->text();
    e.BelegPos = ed_BelegPos->text();
    // The check also covers the case that nothing is selected, when Option still has its default;
    // its message is shown and the dialog's results stay untouched.
    const TErgebnis<TVorgangZielBelegData> r = TDMS_Vorgaenge::_Uebernahme_Pruefen(e, VorgangSatznummer);
    if (!_Ergebnis_Zeigen(r, QStringLiteral("TFdms_Vorgang_Uebernahme._Uebernehmen")))
        return false;
    Daten = *r;
    // Aktiv is set for a link to an existing document, which the caller then writes; for a new
    // document it is off, since the link follows later.
    JetztZuordnen = Daten.Aktiv;
    if (e.Option != TVorgangUebernahme::Zuordnen)
        neuerBeleg(e.Option);
    return true;
}

void TFdms_Vorgang_Uebernahme::neuerBeleg(int Art)
{
    // the document's form is opened and starts the new document for the case's customer or supplier
    std::optional<mv::vcl::WaitCursor> warten;
    if (Art != 0)
        warten.emplace();
    const TNeuerBeleg& b = kNeu[Art];
    // Created without an owner, so the window doesn't go when this dialog is destroyed.
    mv::vcl::Form* f = Formularregister().erzeugen(QLatin1String(b.klasse), nullptr);
    if (!f) {
        _Ergebnis_Zeigen(TErgebnis<>::Abgelehnt(_Nicht_Enthalten_Text(QLatin1String(b.klasse))),
                         QStringLiteral("TFdms_Vorgang_Uebernahme._Uebernehmen"));
        return;
    }
    // the form keeps its copy of the record and links the case once its document exists
    TVorgangZielBelegData kopie = Daten;
    // Only the copy is made active; Daten stays as checked, otherwise the caller would link as
    // well.
    kopie.Aktiv = true;
    // (the order and the pre-calculation article take the case with their start)
    if (*b.satzart)
        new TVorgangZielWaechter(f, QLatin1String(b.satzart), kopie);
    f->show();
    // The wait cursor covers creating and showing the form and ends before the document is
    // started.
    warten.reset();
    // a window of another class under the document's name starts nothing and is named
    const auto gestartet = [&b](bool Ja) {
        if (!Ja)
            _Ergebnis_Zeigen(TErgebnis<>::Abgelehnt(_Nicht_Enthalten_Text(QLatin1String(b.klasse))),
                             QStringLiteral("TFdms_Vorgang_Uebernahme._Uebernehmen"));
    };
    switch (Art) {
    case 0:
        gestartet(Schnittstelle<IVerkaufsbelege>().Anfrage_Neu(f, KundenNr));
        break;
    case 1:
    case 2:
        gestartet(Schnittstelle<IVerkaufsbelege>().Angebot_Neu(f, KundenNr, Art == 2));
        break;
    case 3:
        gestartet(Schnittstelle<IAuftragsanlage>().Auftrag_Neu(f, KundenNr, kopie.VorgangSatznummer, kopie.BelegArt));
        break;
    case 4:
        gestartet(Schnittstelle<IVerkaufsbelege>().Vorkalkulation_Neu(f, KundenNr, kopie.VorgangSatznummer,
                                                                       kopie.BelegArt));
        break;
    default:
        // Purchasing is the one kind that starts with the supplier's number; the others use the
        // customer's.
        Schnittstelle<IEinkaufsbelege>().Beleg_Neu(f, LieferNr);
        break;
    }
}
