/*
 * Lets the user settle one article number for a quotation row and hands it back through ArtikelNr
 * and Abgebrochen. Modus ties the parts together: the radio buttons, the two lookups and the
 * keyboard focus set it, and accepting reads just the edit it points to. Each lookup opens another
 * form and changes its edit only when a non-blank number comes back, so a cancelled lookup keeps
 * the earlier text. A caller has to look at Abgebrochen before it uses ArtikelNr, because
 * cancelling does not empty the number.
 */
#include "quotations/angebotform/fangebotartikeldlg.h"
#include "quotations/vkartikel/vkdialoge.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QVBoxLayout>

#include "articles/daten/dataartikel.h"
#include "components/infopanel/infopanel.h"
#include "core/forms/auswahl.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/forms/fensterbau.h"
#include "core/globals.h"
#include "core/launcher/formularstarter.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/screen.h"

using fensterbau::benannt;

TFAngebot_ArtikelDlg::TFAngebot_ArtikelDlg(QWidget* owner) : mv::vcl::Form(owner)
{
    setObjectName(QStringLiteral("FAngebot_ArtikelDlg"));
    setCaption(QStringLiteral("Artikel anlegen / wählen"));
    setPosition(mv::vcl::FormPosition::MainFormCenter);
    resize(560, 330);
    auto* v = new QVBoxLayout(this);
    ip_Kopf = fensterbau::kopf(this, QStringLiteral("Artikel anlegen / wählen"),
                               QStringLiteral("Die Artikelnummer der aktuellen Angebotsposition ist ungültig. Bitte "
                                              "wählen Sie einen Artikel aus der Liste der Stammartikel oder erzeugen "
                                              "Sie einen neuen Artikel."),
                               60);
    v->addWidget(ip_Kopf);
    rb_Neu = benannt(new QRadioButton(QStringLiteral("Artikel neu anlegen"), this), "rb_Neu");
    v->addWidget(rb_Neu);
    v->addWidget(new QLabel(QStringLiteral("Generieren Sie eine neue Artikelnummer. Der Angebotsartikel wird mit "
                                           "dieser\r\nNummer im Artikelstamm erzeugt und im Angebot entsprechend "
                                           "eingesetzt."),
                            this));
    auto* neu = new QHBoxLayout;
    edt_NeuArtikelNr = benannt(new QLineEdit(this), "edt_NeuArtikelNr");
    // The filter makes entering the edit choose its mode, so a user who simply starts typing does
    // not have to click the radio button first.
    edt_NeuArtikelNr->installEventFilter(this);
    btn_Generieren = mv::vcl::button(this, QStringLiteral("btn_Generieren"),
                                     QStringLiteral("Artikelnummer\r\ngenerieren"));
    neu->addWidget(edt_NeuArtikelNr);
    neu->addWidget(btn_Generieren);
    v->addLayout(neu);
    rb_Stamm = benannt(new QRadioButton(QStringLiteral("Stammartikel wählen"), this), "rb_Stamm");
    v->addWidget(rb_Stamm);
    v->addWidget(new QLabel(QStringLiteral("Bitte wählen Sie einen Artikel aus der Liste der Stammartikel.\r\nDer "
                                           "Angebotsartikel wird mit dieser Artikelnummer entsprechend ersetzt."),
                            this));
    auto* stamm = new QHBoxLayout;
    edt_StammArtikelNr = benannt(new QLineEdit(this), "edt_StammArtikelNr");
    // The master number can only come from the article list. A read-only line edit still takes the
    // focus, so eventFilter works for it as well.
    edt_StammArtikelNr->setReadOnly(true);
    edt_StammArtikelNr->installEventFilter(this);
    btn_Artikelliste = mv::vcl::button(this, QStringLiteral("btn_Artikelliste"), QStringLiteral("Artikelliste"));
    stamm->addWidget(edt_StammArtikelNr);
    stamm->addWidget(btn_Artikelliste);
    v->addLayout(stamm);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    btn_Uebernehmen = mv::vcl::button(this, QStringLiteral("btn_Uebernehmen"), QStringLiteral("Übernehmen"));
    btn_Abbrechen = mv::vcl::button(this, QStringLiteral("btn_Abbrechen"), QStringLiteral("Abbrechen"));
    knoepfe->addWidget(btn_Uebernehmen);
    knoepfe->addWidget(btn_Abbrechen);
    v->addLayout(knoepfe);
    setDefaultButton(btn_Uebernehmen);
    setCancelButton(btn_Abbrechen);

    // clicked is used because setChecked does not emit it; the setChecked calls in _Modus_Setzen
    // and eventFilter therefore cannot lead back here.
    connect(rb_Neu, &QRadioButton::clicked, this, [this] { _Modus_Setzen(1); });
    connect(rb_Stamm, &QRadioButton::clicked, this, [this] { _Modus_Setzen(2); });
    connect(btn_Generieren, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { btn_GenerierenClick(); }); });
    connect(btn_Artikelliste, &QPushButton::clicked, this,
            [this] { mv::vcl::guarded([this] { btn_ArtikellisteClick(); }); });
    connect(btn_Uebernehmen, &QPushButton::clicked, this, [this] { btn_UebernehmenClick(); });
    connect(btn_Abbrechen, &QPushButton::clicked, this, [this] { btn_AbbrechenClick(); });
    // The shortcuts run the same handlers as the buttons, so they switch the mode too: Ctrl+N to
    // 1, F8 to 2.
    auto* strgN = new QShortcut(QKeySequence(QStringLiteral("Ctrl+N")), this);
    connect(strgN, &QShortcut::activated, this, [this] { mv::vcl::guarded([this] { btn_GenerierenClick(); }); });
    auto* f8 = new QShortcut(QKeySequence(Qt::Key_F8), this);
    connect(f8, &QShortcut::activated, this, [this] { mv::vcl::guarded([this] { btn_ArtikellisteClick(); }); });
}

// Modus is stored before the focus moves. setFocus can run eventFilter at once, and that must find
// the new mode already set and do nothing.
void TFAngebot_ArtikelDlg::_Modus_Setzen(int m)
{
    Modus = m;
    // The two buttons share a parent and are auto-exclusive, so Qt ignores unchecking the checked
    // one. Going from 1 to 2, the first call has no effect and the second, checking rb_Stamm,
    // unchecks rb_Neu.
    rb_Neu->setChecked(m == 1);
    rb_Stamm->setChecked(m == 2);
    if (m == 1)
        edt_NeuArtikelNr->setFocus();
    else if (m == 2)
        edt_StammArtikelNr->setFocus();
}

// Follows the focus without calling _Modus_Setzen, which would set the focus again. The event
// always goes on to the base class, so the edit still receives it.
bool TFAngebot_ArtikelDlg::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::FocusIn) {
        if (o == edt_NeuArtikelNr && Modus != 1) {
            Modus = 1;
            rb_Neu->setChecked(true);
        } else if (o == edt_StammArtikelNr && Modus != 2) {
            Modus = 2;
            rb_Stamm->setChecked(true);
        }
    }
    return mv::vcl::Form::eventFilter(o, e);
}

// The mode changes before anything is looked up, so it stays 1 even when no number comes back. The
// proposal only presets the dialog; the number taken is the one in the row it returns.
void TFAngebot_ArtikelDlg::btn_GenerierenClick()
{
    _Modus_Setzen(1);
    QString vorschlag;
    // without a number the dialog starts with an empty proposal
    if (_dataArtikel)
        _Ergebnis_Zeigen(_dataArtikel->_Artikel_Get_Neue_ArtikelNr(vorschlag),
                         QStringLiteral("T_dataArtikel._Artikel_Get_NextNummer()"));
    // The callback fills in the proposal only if the form created under this name really is a
    // TFArtikelNeu; otherwise the proposal is dropped.
    const QList<TZeile> neu = _Auswahl_Zeilen_Zeigen(QStringLiteral("TFArtikelNeu"), [&](mv::vcl::Form& f) {
        if (auto* neu = qobject_cast<TFArtikelNeu*>(&f))
            neu->_Setze_ArtikelNr(vorschlag);
    });
    // Only the first returned row counts. No row and a blank number both end as an empty string,
    // which leaves the edit untouched.
    const QString nr = neu.isEmpty() ? QString() : neu.first().value(QStringLiteral("ARTIKELNR")).toString().trimmed();
    if (!nr.isEmpty())
        edt_NeuArtikelNr->setText(nr);
}

void TFAngebot_ArtikelDlg::btn_ArtikellisteClick()
{
    _Modus_Setzen(2);
    QString nr;
    if (_Artikelliste_Auswahl(nr) && !nr.trimmed().isEmpty())
        edt_StammArtikelNr->setText(nr.trimmed());
}

void TFAngebot_ArtikelDlg::btn_UebernehmenClick()
{
    // Text in the edit of the other mode is ignored, and Modus 0, before any choice, gives an
    // empty number.
    const QString nr = Modus == 1   ? edt_NeuArtikelNr->text().trimmed()
                       : Modus == 2 ? edt_StammArtikelNr->text().trimmed()
                                    : QString();
    // The dialog stays open here, with no modal result set and Abgebrochen unchanged.
    if (nr.isEmpty())
        return;
    ArtikelNr = nr;
    Abgebrochen = false;
    setModalResult(mv::vcl::mrOk);
    close();
}

void TFAngebot_ArtikelDlg::btn_AbbrechenClick()
{
    // Set again although it starts as true, so that a cancel also counts after an earlier accept
    // on the same object.
    Abgebrochen = true;
    setModalResult(mv::vcl::mrCancel);
    close();
}
