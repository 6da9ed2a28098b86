// The counting entry dialog of a part missing from a count list.
#include "stock/inventur/finventurdatenerfassung.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "core/forms/fensterbau.h"
#include "core/forms/knopfzeile.h"
#include "core/launcher/formularstarter.h"
#include "core/data/datenzugriff.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"
#include "platform/text/format.h"

using fensterbau::benannt;
using namespace datenzugriff;

// Lets the user name one article or material by number and hands it to the caller as Teil(). The
// caller has to set Listennummer, Titel, LagerortNr and LagerortName before showing the dialog,
// because doShow() prints them and the stock is read for LagerortNr. Leaving the number field,
// picking from a list and taking over all go through _Teil_Lesen(), the one place that replaces
// m_teil, and anzeigen() copies m_teil into the labels. A refused take-over sets no modal result,
// so the dialog stays open for another try. After closing, Abgebrochen tells whether Teil() is to
// be used.
TFInventur_DatenErfassung::TFInventur_DatenErfassung(QWidget* owner) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("FInventur_DatenErfassung"));
    setClassName(QStringLiteral("TFInventur_DatenErfassung"));
    setCaption(QStringLiteral("Inventurzählliste: Artikel/Material erfassen"));
    resize(560, 520);
    m_t = neueTransaktion(this, QStringLiteral("ta_Lokal"));
    auto* v = new QVBoxLayout(this);
    auto* kopf = new QLabel(QStringLiteral("Erfassen Sie hier zur aktuellen Inventurzählliste einen weiteren Artikel oder ein "
                                           "weiteres Material. Existiert zum gewählten Teil ein aktueller Lagerbestand, wid "
                                           "dieser in die Inventurzählliste übernommen. Andernfalls wird der Bestand 0,00 "
                                           "angenommen."),
                            this);
    kopf->setWordWrap(true);
    v->addWidget(kopf);
    grp_Daten = benannt(new QGroupBox(QStringLiteral("Daten erfassen"), this), "grp_Daten");
    auto* f = new QFormLayout(grp_Daten);
    auto* arten = new QHBoxLayout;
    rb_Artikel = benannt(new QRadioButton(QStringLiteral("Artikel"), grp_Daten), "rb_Artikel");
    rb_Material = benannt(new QRadioButton(QStringLiteral("Material"), grp_Daten), "rb_Material");
    // Checked before the toggled handler below is connected. That is consistent, since the number
    // field starts without a validator and articles need none.
    rb_Artikel->setChecked(true);
    arten->addWidget(rb_Artikel);
    arten->addWidget(rb_Material);
    arten->addStretch();
    f->addRow(QStringLiteral("Teileart"), arten);
    auto* nummer = new QHBoxLayout;
    edt_TeileNr = benannt(new QLineEdit(grp_Daten), "edt_TeileNr");
    btn_Liste = fensterbau::knopf(grp_Daten, QStringLiteral("btn_Liste"), QStringLiteral("..."));
    btn_Liste->setToolTip(QStringLiteral("Artikel- bzw. Materialliste öffnen"));
    nummer->addWidget(edt_TeileNr, 1);
    nummer->addWidget(btn_Liste);
    f->addRow(QStringLiteral("Teilenummer"), nummer);
    auto anzeige = [&](const char* name) { return benannt(new QLabel(grp_Daten), name); };
    lbl_Bezeichnung = anzeige("lbl_Bezeichnung");
    lbl_Bezeichnung->setWordWrap(true);
    lbl_Mengeneinheit = anzeige("lbl_Mengeneinheit");
    lbl_Stammlagerort = anzeige("lbl_Stammlagerort");
    lbl_Chargennummer = anzeige("lbl_Chargennummer");
    lbl_Bestand = anzeige("lbl_Bestand");
    lbl_Lagerort = anzeige("lbl_Lagerort");
    lbl_Werkstoff = anzeige("lbl_Werkstoff");
    lbl_Format = anzeige("lbl_Format");
    lbl_Masse = anzeige("lbl_Masse");
    lbl_Formatwert = anzeige("lbl_Formatwert");
    f->addRow(QStringLiteral("Teilebezeichnung"), lbl_Bezeichnung);
    f->addRow(QStringLiteral("Mengeneinheit"), lbl_Mengeneinheit);
    f->addRow(QStringLiteral("Stammlagerort"), lbl_Stammlagerort);
    f->addRow(QStringLiteral("Chargennummer"), lbl_Chargennummer);
    auto* bestand = new QHBoxLayout;
    bestand->addWidget(lbl_Bestand);
    bestand->addWidget(lbl_Lagerort, 1);
    f->addRow(QStringLiteral("Bestand am Lagerort"), bestand);
    f->addRow(new QLabel(QStringLiteral("Materialspezifische Daten:"), grp_Daten));
    f->addRow(QStringLiteral("Werkstoff"), lbl_Werkstoff);
    f->addRow(QStringLiteral("Formatbezeichnung"), lbl_Format);
    f->addRow(QStringLiteral("Maße"), lbl_Masse);
    f->addRow(QStringLiteral("Formatwert (ohne MGK)"), lbl_Formatwert);
    v->addWidget(grp_Daten, 1);
    auto* knoepfe = new QHBoxLayout;
    btn_Uebernehmen = fensterbau::knopf(this, QStringLiteral("btn_Uebernehmen"), QStringLiteral("Übernehmen"));
    btn_Abbrechen = fensterbau::knopf(this, QStringLiteral("btn_Abbrechen"), QStringLiteral("Abbrechen"));
    knoepfe->addStretch();
    knoepfe->addWidget(btn_Uebernehmen);
    knoepfe->addWidget(btn_Abbrechen);
    v->addLayout(knoepfe);

    // The pattern also accepts an empty field, so clearing the number still counts as finished
    // input and editingFinished is still sent. The line edit owns the validator as its parent;
    // setValidator() does not take ownership, so swapping in nullptr for articles leaves the
    // object alive for the next switch to material.
    auto* nurZiffern = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), edt_TeileNr);
    connect(rb_Material, &QRadioButton::toggled, this, [this, nurZiffern](bool an) {
        edt_TeileNr->setValidator(an ? nurZiffern : nullptr);
    });
    // The result is dropped on purpose of quiet typing: an unknown number just leaves the previous
    // part on display, and the message about it comes from _Uebernehmen().
    connect(edt_TeileNr, &QLineEdit::editingFinished, this, [this] { mv::vcl::guarded([this] { _Teil_Lesen(); }); });
    connect(btn_Liste, &QPushButton::clicked, this, [this] {
        mv::vcl::guarded([this] {
            bool gewaehlt = false;
            // The two pickers differ in their key type: materials return an int, articles a
            // QString. This matches the digits-only validator, which applies to materials alone.
            if (art() == QLatin1String("M")) {
                int nr = 0;
                gewaehlt = _Materialliste_Auswahl(nr);
                if (gewaehlt)
                    edt_TeileNr->setText(QString::number(nr));
            } else {
                QString nr;
                gewaehlt = _Artikelliste_Auswahl(nr);
                if (gewaehlt)
                    edt_TeileNr->setText(nr);
            }
            // setText() from code does not send editingFinished, so without this call the labels
            // would still show the part read before the pick. A cancelled pick changes neither
            // field nor labels.
            if (gewaehlt)
                _Teil_Lesen();
        });
    });
    connect(btn_Uebernehmen, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { _Uebernehmen(); }); });
    connect(btn_Abbrechen, &QPushButton::clicked, this, [this] {
        Abgebrochen = true;
        setModalResult(mv::vcl::mrCancel);
    });
}

TFInventur_DatenErfassung::~TFInventur_DatenErfassung() = default;

void TFInventur_DatenErfassung::doShow()
{
    TFQuorForm_MV::doShow();
    // The number is filled in first and the title last, so a percent marker inside a title is not
    // replaced by mistake. List 12 titled "Halle 3" gives "Inventurliste 12 [Halle 3]".
    grp_Daten->setTitle(QStringLiteral("Inventurliste %1 [%2]").arg(Listennummer).arg(Titel));
    lbl_Lagerort->setText(QStringLiteral("(für Lagerort '") + LagerortName + QStringLiteral("')"));
    // Both radio buttons share grp_Daten as parent and so exclude each other. If material was
    // checked from an earlier showing, this unchecks it, and the toggled handler removes the
    // digits-only validator again.
    rb_Artikel->setChecked(true);
    // Cancelled is the starting assumption, so closing the window in some way other than the
    // buttons or keys handled here also counts as cancelled. In this dialog _Uebernehmen() alone
    // clears the flag, after a successful read.
    Abgebrochen = true;
    anzeigen();
}

// Enter takes the part over and Escape cancels, with the same effect as the two buttons. Both
// return early so that the base class does not handle the key a second time.
void TFInventur_DatenErfassung::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        mv::vcl::guarded([this] { _Uebernehmen(); });
        return;
    }
    if (e->key() == Qt::Key_Escape) {
        Abgebrochen = true;
        setModalResult(mv::vcl::mrCancel);
        return;
    }
    TFQuorForm_MV::keyPressEvent(e);
}

// The part type code that TInventurTeilLesen is given: "M" for material, otherwise "A". The list
// button and the refusal message compare against the same "M", so a changed code has to be changed
// there too.
QString TFInventur_DatenErfassung::art() const
{
    return rb_Material->isChecked() ? QStringLiteral("M") : QStringLiteral("A");
}

bool TFInventur_DatenErfassung::_Teil_Lesen()
{
    // The read fills a local part, and m_teil is replaced after success. A read that fails halfway
    // therefore cannot leave a mixture of old and new values in m_teil or the labels.
    TInventurTeil t;
    bool gefunden = false;
    try {
        gefunden = TInventurTeilLesen(m_t)._Teil_Lesen(art(), edt_TeileNr->text(), LagerortNr, t);
    } catch (const std::exception&) {
        gefunden = false;  // the display stays as it was
    }
    if (gefunden) {
        m_teil = t;
        anzeigen();
    }
    return gefunden;
}

void TFInventur_DatenErfassung::anzeigen()
{
    // The mask keeps two decimals for whole numbers and zero too, so stock and format value line
    // up in the same form.
    auto z = [](double d) { return mv::text::formatFloat(QStringLiteral("0.00"), d); };
    lbl_Bezeichnung->setText(m_teil.Bezeichnung);
    lbl_Mengeneinheit->setText(m_teil.MengEinh);
    lbl_Stammlagerort->setText(m_teil.Stammlager);
    lbl_Chargennummer->setText(QString::number(m_teil.ChargenNr));
    lbl_Bestand->setText(z(m_teil.Bestand));
    lbl_Werkstoff->setText(m_teil.Werkstoff);
    lbl_Format->setText(m_teil.Format);
    // While TeileArt is empty there is no part to describe, so the field stays blank and Masse()
    // is not called.
    lbl_Masse->setText(m_teil.TeileArt.isEmpty() ? QString() : m_teil.Masse());
    lbl_Formatwert->setText(z(m_teil.Formatwert));
}

// Checks for an empty number first, then reads the part again instead of relying on what is
// displayed. The labels may belong to an earlier number, because a failed read leaves them
// standing.
bool TFInventur_DatenErfassung::_Uebernehmen()
{
    // Trimmed for this check and for the messages, so a field holding nothing but blanks is
    // refused as empty without a read.
    const QString nr = edt_TeileNr->text().trimmed();
    if (nr.isEmpty()) {
        mv::vcl::messageDlg(QStringLiteral("Bitte geben Sie eine Teilenummer an\r\n(Artikelnummer bzw. Materialnummer)."),
                            mv::vcl::MsgType::Warning, mv::vcl::mbOK);
        return false;
    }
    // the part that goes in is the one whose number stands in the field
    if (!_Teil_Lesen()) {
        mv::vcl::messageDlg(art() == QLatin1String("M") ? QStringLiteral("Das Material %1 ist nicht vorhanden.").arg(nr)
                                                        : QStringLiteral("Der Artikel %1 ist nicht vorhanden.").arg(nr),
                            mv::vcl::MsgType::Warning, mv::vcl::mbOK);
        return false;
    }
    // At this point m_teil has just been read for the number in the field, so Teil(), Abgebrochen
    // and mrOk agree when the caller looks at them.
    Abgebrochen = false;
    setModalResult(mv::vcl::mrOk);
    return true;
}
