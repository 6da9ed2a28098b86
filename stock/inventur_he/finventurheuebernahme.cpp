// The takeover dialog of finished semi-finished lines into a stock count list.
#include "stock/inventur_he/finventurheuebernahme.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <exception>

#include "core/data/transaktionswaechter.h"
#include "core/forms/fensterbau.h"
#include "core/data/datenzugriff.h"
#include "core/forms/knopfzeile.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"
#include "platform/vcl/waitcursor.h"
#include "stock/inventur/finventurliste.h"
#include "stock/inventur_he/halbfertiginventur.h"

using fensterbau::benannt;
using namespace datenzugriff;

// Builds the dialog that copies fully finished lines of a semi-finished count list into a stock
// count list, after asking for the target list and the rule that picks the storage location. The
// caller sets ListenNr first; doShow then displays it and loads the locations. _Uebernehmen turns
// the widgets into a rule and a location number and hands them to TInventurHE::_Uebernahme, which
// checks, writes and reports back through a message and a progress callback. The dialog's queries
// and the takeover share the transaction m_t created here. A successful takeover closes the dialog
// with mrOk, a refused one leaves it open for correction.
TFInventur_HE_Uebernahme_Stamm::TFInventur_HE_Uebernahme_Stamm(QWidget* owner) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("FInventur_HE_Uebernahme_Stamm"));
    setClassName(QStringLiteral("TFInventur_HE_Uebernahme_Stamm"));
    setCaption(QStringLiteral("Übernahme in Stamm-Inventur ..."));
    resize(620, 520);
    m_t = neueTransaktion(this, QStringLiteral("IBTransUebernahme"));
    auto* v = new QVBoxLayout(this);
    auto* kopf = new QLabel(QStringLiteral("Übernahme der Zählmengen fertiger Erzeugnisse / Aufträge (Fertigungsgrad = "
                                           "100%) in den Stamm-Inventur-Bereich zur Durchführung der "
                                           "Lager-Inventur-Buchung."),
                            this);
    kopf->setWordWrap(true);
    v->addWidget(kopf);

    auto* g1 = new QGroupBox(QStringLiteral("1. Übernahme von Inventur-Zählliste halbfertige Erzeugnisse:"), this);
    auto* h1 = new QHBoxLayout(g1);
    lbl_ListenNr = benannt(new QLabel(g1), "lbl_ListenNr");
    h1->addWidget(lbl_ListenNr);
    v->addWidget(g1);

    auto* g2 = new QGroupBox(QStringLiteral("2. In welche Inventur-Zählliste (Stamm) möchten Sie die Daten übernehmen ?"),
                             this);
    auto* h2 = new QHBoxLayout(g2);
    edt_ZielListe = benannt(new QLineEdit(g2), "edt_ZielListe");
    // Restricts typing to digits of a plausible list number. Whether such a list exists is decided
    // later, in TInventurHE::_Uebernahme.
    edt_ZielListe->setValidator(new QIntValidator(0, 999999999, edt_ZielListe));
    btn_ZielListe = fensterbau::knopf(g2, QStringLiteral("btn_ZielListe"), QStringLiteral("..."));
    btn_ZielListe->setToolTip(QStringLiteral("Inventur-Zählliste (Stamm) auswählen"));
    h2->addWidget(new QLabel(QStringLiteral("Inventur-Zählliste-Nr."), g2));
    h2->addWidget(edt_ZielListe, 1);
    h2->addWidget(btn_ZielListe);
    v->addWidget(g2);

    auto* g3 = new QGroupBox(QStringLiteral("3. Auf welchen Lagerort möchten Sie die Mengen ins Lager buchen ?"), this);
    auto* v3 = new QVBoxLayout(g3);
    rb_Stammlagerort = benannt(new QRadioButton(QStringLiteral("Stammlagerort des Artikels"), g3), "rb_Stammlagerort");
    rb_Sonstiger = benannt(new QRadioButton(QStringLiteral("Lagerort: \"Sonstiger Lagerort\""), g3), "rb_Sonstiger");
    rb_Gewaehlt = benannt(new QRadioButton(QStringLiteral("In folgenden Lagerort:"), g3), "rb_Gewaehlt");
    cb_ZielLagerort = benannt(new QComboBox(g3), "cb_ZielLagerort");
    cb_ZielLagerort->setToolTip(QStringLiteral("Ziel-Lagerort"));
    rb_Produktionsbemerkung = benannt(
        new QRadioButton(QStringLiteral("Lagerort der letzten Auftragsbuchung\r\n(Produktionsbemerkung)"), g3),
        "rb_Produktionsbemerkung");
    // Preselected rule. The radio buttons share the parent g3, so Qt keeps them mutually
    // exclusive; moving one to another parent would break that.
    rb_Produktionsbemerkung->setChecked(true);
    auto* gewaehlt = new QHBoxLayout;
    gewaehlt->addWidget(rb_Gewaehlt);
    gewaehlt->addWidget(cb_ZielLagerort, 1);
    v3->addWidget(rb_Stammlagerort);
    v3->addWidget(rb_Sonstiger);
    v3->addLayout(gewaehlt);
    v3->addWidget(rb_Produktionsbemerkung);
    v->addWidget(g3);

    auto* g4 = new QGroupBox(QStringLiteral("4. Status"), this);
    auto* v4 = new QVBoxLayout(g4);
    lbl_Status = benannt(new QLabel(g4), "lbl_Status");
    pb_Fortschritt = benannt(new QProgressBar(g4), "pb_Fortschritt");
    pb_Fortschritt->setValue(0);
    v4->addWidget(lbl_Status);
    v4->addWidget(pb_Fortschritt);
    v->addWidget(g4);

    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    btn_Uebernehmen = fensterbau::knopf(this, QStringLiteral("btn_Uebernehmen"), QStringLiteral("Übernehmen"));
    btn_Abbrechen = fensterbau::knopf(this, QStringLiteral("btn_Abbrechen"), QStringLiteral("Abbrechen"));
    knoepfe->addWidget(btn_Uebernehmen);
    knoepfe->addWidget(btn_Abbrechen);
    v->addLayout(knoepfe);

    connect(btn_Uebernehmen, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { _Uebernehmen(); }); });
    connect(btn_ZielListe, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { _Ziel_Waehlen(); }); });
    connect(btn_Abbrechen, &QPushButton::clicked, this, [this] { setModalResult(mv::vcl::mrCancel); });
}

TFInventur_HE_Uebernahme_Stamm::~TFInventur_HE_Uebernahme_Stamm() = default;

// Runs at each showing, so the locations are reloaded and an earlier choice is dropped. A failed
// read is reported but does not stop the dialog, since the other location rules work without this
// combo box.
void TFInventur_HE_Uebernahme_Stamm::doShow()
{
    TFQuorForm_MV::doShow();
    lbl_ListenNr->setText(QString::number(ListenNr));
    cb_ZielLagerort->clear();
    try {
        TransaktionsWaechter ta(gebunden(m_t), TransaktionsBeginn::Neu);
        auto q = abfrage(m_t, QStringLiteral("select NUMMER, LAGERORT from LAGERORT order by LAGERORT, NUMMER"));
        for (q->open(); !q->eof(); q->next())
            cb_ZielLagerort->addItem(q->field(1).asString(), q->field(0).asInteger());
        q->close();
        ta.festschreiben();
    } catch (const std::exception& e) {
        mv::vcl::messageDlg(QStringLiteral("Problem beim Ermitteln der Lagerorte:\r\n") + fehlerText(e),
                            mv::vcl::MsgType::Error, mv::vcl::mbOK);
    }
    // addItem on an empty combo box selects the first entry by itself. Resetting to -1 forces a
    // deliberate choice, because no selection leads to location -1, which _Uebernahme refuses
    // under the rule Gewaehlt.
    cb_ZielLagerort->setCurrentIndex(-1);
}

void TFInventur_HE_Uebernahme_Stamm::_Ziel_Waehlen()
{
    auto* d = mv::vcl::createForm<TFInventurListe>(this);
    d->Mehrfachauswahl = false;
    const int ergebnis = d->showModal();
    // The result has to be copied out before free() gives up the form.
    const int nr = d->Gewaehlte_Nummer;
    d->free();
    if (ergebnis == mv::vcl::mrOk && nr != -1)
        edt_ZielListe->setText(QString::number(nr));
}

bool TFInventur_HE_Uebernahme_Stamm::_Uebernehmen()
{
    // Records whether the target is a number just to choose the message icon further down. The
    // text itself goes unparsed to _Uebernahme, which does the binding check.
    bool zahl = false;
    edt_ZielListe->text().trimmed().toInt(&zahl);
    // Starting value for the case that none of the three buttons tested below is checked, which is
    // the state with rb_Produktionsbemerkung selected.
    THEZielort regel = THEZielort::Produktionsbemerkung;
    if (rb_Stammlagerort->isChecked())
        regel = THEZielort::Stammlagerort;
    else if (rb_Sonstiger->isChecked())
        regel = THEZielort::Sonstiger;
    else if (rb_Gewaehlt->isChecked())
        regel = THEZielort::Gewaehlt;
    // the chosen location: the selected entry, or the one whose name was typed
    int ort = -1;
    // The location matters for the rule Gewaehlt alone. An empty or unknown text leaves ort at -1,
    // and _Uebernahme then answers with its own message about the target location.
    if (regel == THEZielort::Gewaehlt && !cb_ZielLagerort->currentText().trimmed().isEmpty()) {
        const int i = cb_ZielLagerort->findText(cb_ZielLagerort->currentText().trimmed());
        if (i >= 0)
            ort = cb_ZielLagerort->itemData(i).toInt();
    }
    QString meldung;
    int n = -1;
    {
        mv::vcl::WaitCursor sanduhr;
        n = TInventurHE(m_t)._Uebernahme(ListenNr, edt_ZielListe->text(), regel, ort, meldung,
                                          [this](int i, int anzahl, const QString& teil) {
                                              lbl_Status->setText(teil);
                                              pb_Fortschritt->setMaximum(anzahl);
                                              // The index counts from 0, the bar from 1: with 3
                                              // lines the last call has i = 2 and sets 3 of 3.
                                              pb_Fortschritt->setValue(i + 1);
                                              // The loop runs in the GUI thread without returning
                                              // to the event loop, so the bar has to be painted at
                                              // once to show any movement.
                                              pb_Fortschritt->repaint();
                                          });
    }
    lbl_Status->clear();
    pb_Fortschritt->setValue(0);
    // Negative means refused or failed, with the reason in meldung. 0 is a success: there was no
    // finished line left to take over.
    if (n < 0) {
        // The error icon appears for a target that is not a number, provided a source list is set,
        // and for texts starting with "Problem", as _Uebernahme writes them after a database
        // failure. Rewording that text there would change the icon here to a warning.
        const bool fehler = !zahl && ListenNr > 0;
        mv::vcl::messageDlg(meldung, fehler || meldung.startsWith(QStringLiteral("Problem")) ? mv::vcl::MsgType::Error
                                                                                             : mv::vcl::MsgType::Warning,
                            mv::vcl::mbOK);
        return false;
    }
    Uebernommen = n;
    setModalResult(mv::vcl::mrOk);
    return true;
}
