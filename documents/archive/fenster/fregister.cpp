/*
 * Edits one register record in a modal dialog built on the record window TFSatzfenster. The caller
 * creates the dialog and then calls _Register_Setzen, which keeps the group kind, fills the
 * drop-downs and starts the load; Kopf_Laden gets the record and zeigen puts it into the fields.
 * Two copies are held: m_register is the record as read or last saved, m_gezeigt is what the
 * fields gave back right after being filled. Changes are judged against the second, while
 * discarding edits goes back to the first.
 */
#include "documents/archive/fenster/fregister.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "admin/lookup/datalookup.h"
#include "components/infopanel/infopanel.h"
#include "core/forms/knopfzeile.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/forms/fensterbau.h"
#include "core/forms/formtypen.h"
#include "documents/archive/daten/dmsmodul.h"
#include "platform/vcl/screen.h"

namespace {

// "text TAB number" lines into the drop-down (the number as item data)
void rgListeFuellen(QComboBox* cb, const QStringList& zeilen)
{
    cb->clear();
    for (const QString& z : zeilen) {
        // Splitting an empty text still yields one empty string, and a closing line break yields
        // another; neither may become an entry.
        if (z.trimmed().isEmpty())
            continue;
        // "Zeichnung TAB 7" gives the text "Zeichnung" with data 7. A line without a readable
        // number stays in the list with data 0.
        cb->addItem(z.section(QLatin1Char('\t'), 0, 0), z.section(QLatin1Char('\t'), 1).trimmed().toInt());
    }
}

} // namespace

TFDMS_Register::TFDMS_Register(QWidget* owner) : TFSatzfenster(owner), m_dienst(new TDMSRegisterDienst(this))
{
    Satz_Eigener_Kopf(QStringLiteral("TFDMS_Register"), QStringLiteral("DMS-Register"),
                      QStringLiteral("DMS_CONF_GT_REGISTER"), QStringLiteral("NUMMER"));
    // The dialog creates its own pair of buttons further down and puts them into the base's
    // members.
    Speicherknoepfe_Aus();
    // the archive window names the register after creating the dialog
    Beim_Erzeugen_Nicht_Laden();
    // a modal dialog, not a child of the main window
    setFormStyle(mv::vcl::FormStyle::Normal);
    resize(560, 380);
    ip_Kopf->SetCaption(QStringLiteral("Einrichtung eines DMS-Register zur Erfassung von Dokumente nach "
                                       "Dokumentenklasse und Funktion."));
    auto* felder = fensterbau::benannt(new QWidget(this), "pnl_Register");
    auto* f = new QFormLayout(felder);
    f->setContentsMargins(0, 0, 0, 0);
    cb_Klasse = fensterbau::benannt(new QComboBox(felder), "cb_Klasse");
    ed_Bezeichnung = fensterbau::benannt(new QLineEdit(felder), "ed_Bezeichnung");
    ed_Bezeichnung->setMaxLength(50);
    ed_Info = fensterbau::benannt(new QLineEdit(felder), "ed_Info");
    ed_Info->setMaxLength(250);
    cb_Funktion = fensterbau::benannt(new QComboBox(felder), "cb_Funktion");
    // The item data goes into FUNKTION_NAME, the text is only for display. This entry has to stay
    // first, because zeigen falls back to index 0 for a function the list does not have.
    cb_Funktion->addItem(QStringLiteral("Keine Funktion"), QString());
    cb_Funktion->addItem(QStringLiteral("WPZ"), QStringLiteral("WPZ"));
    cb_Funktion->addItem(QStringLiteral("Artikel-Zeichnung ohne Änderungsindex"), QStringLiteral("AF_ARTIKELNUMMER_AI"));
    cb_Funktion->addItem(QStringLiteral("Artikel-Zeichnung mit Änderungsindex"), QStringLiteral("AF_ARTIKELNUMMER_MAI"));
    cb_Report = fensterbau::benannt(new QComboBox(felder), "cb_Report");
    cbx_DruckenFA = fensterbau::benannt(new QCheckBox(QStringLiteral("Zeichnung mit dem FA drucken"), felder),
                                        "cbx_DruckenFA");
    cbx_Artikelstamm = fensterbau::benannt(
        new QCheckBox(QStringLiteral("Zeichnungen im Artikelstamm registrieren"), felder), "cbx_Artikelstamm");
    f->addRow(QStringLiteral("Dokumentenklasse"), cb_Klasse);
    f->addRow(QStringLiteral("Registerbezeichnung"), ed_Bezeichnung);
    f->addRow(QStringLiteral("Kurzbeschreibung"), ed_Info);
    f->addRow(QStringLiteral("Funktion"), cb_Funktion);
    f->addRow(QStringLiteral("Bericht"), cb_Report);
    f->addRow(QString(), cbx_DruckenFA);
    f->addRow(QString(), cbx_Artikelstamm);
    Kopf_Einsetzen(felder);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    btn_Abbrechen = fensterbau::knopfInZeile(this, knoepfe, "btn_Abbrechen", QStringLiteral("Abbrechen"));
    btn_Speichern = fensterbau::knopfInZeile(this, knoepfe, "btn_Speichern", QStringLiteral("Speichern"));
    // The cast is unchecked: it relies on the base having set a box layout. With another kind of
    // layout there the call would be undefined.
    static_cast<QBoxLayout*>(layout())->addLayout(knoepfe);
    // Only "Abbrechen" closes by itself. "Speichern" gets no modal result here, since _Speichern
    // may close the dialog only once the save has succeeded.
    setModalResultButton(btn_Abbrechen, mv::vcl::mrCancel);
    connect(btn_Speichern, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { _Speichern(); }); });
}

void TFDMS_Register::klassenFuellen()
{
    int allgemein = 0;
    QString liste;
    if (DM_DMS) {
        const TErgebnis<QString> klassen = DM_DMS->_Get_MapList_DokKlasse_Nummer(allgemein, false);
        _Ergebnis_Zeigen(klassen, QStringLiteral("TDM_DMS"));
        liste = klassen.wertOder(QString());
    }
    rgListeFuellen(cb_Klasse, liste.split(QStringLiteral("\r\n")));
    // allgemein is a position in the list, not a class number. It holds only while rgListeFuellen
    // keeps the order of the lines; a blank line skipped before it would shift it by one.
    cb_Klasse->setCurrentIndex(allgemein);
}

void TFDMS_Register::reportsFuellen()
{
    if (!_dataLookUp)
        return;
    QString text;
    // The version held is passed in and the current one comes back. If they are equal and the
    // drop-down has entries, these are kept; an empty drop-down is filled in any case.
    const int version = _dataLookUp->_Get_Reportobjekte_Liste(text, true, m_reportVersion);
    _Ergebnisse_Zeigen(_dataLookUp->_Ladefehler_Abholen());
    if (version == m_reportVersion && cb_Report->count() > 0)
        return;
    m_reportVersion = version;
    rgListeFuellen(cb_Report, text.split(QStringLiteral("\r\n")));
    // Added after the fill, which clears the box and skips blank lines. As index 0 with number 0
    // it is the "no report" row that zeigen falls back to.
    cb_Report->insertItem(0, QString(), 0);
}

bool TFDMS_Register::_Register_Setzen(int GruppenTyp, int Nummer)
{
    // The order matters: Kopf_Laden and zeigen read the kind, a new register takes its class from
    // the filled class list, and zeigen can select only values already in the lists.
    m_gruppenTyp = GruppenTyp;
    klassenFuellen();
    reportsFuellen();
    // -1 becomes an empty key and so a new register; 12 becomes "12" and is read. 0 counts as a
    // number to read, not as new.
    return Laden(Nummer < 0 ? QString() : QString::number(Nummer));
}

bool TFDMS_Register::Kopf_Laden(const QString& Schluessel)
{
    const TErgebnis<TDMSRegister> r = Schluessel.isEmpty()
                                          ? m_dienst->_Register_Neu(m_gruppenTyp, cb_Klasse->currentData().toInt())
                                          : m_dienst->_Register_Lesen(Schluessel.toInt());
    // On a failed read the record, the fields and m_gelesen stay as they were.
    if (!_Ergebnis_Zeigen(r, QStringLiteral("TFDMS_Register._Register_Setzen")))
        return false;
    m_register = *r;
    zeigen();
    m_gelesen = true;
    return true;
}

void TFDMS_Register::zeigen()
{
    // findData gives -1 for a class the list lacks; the selection then stays where it was.
    const int klasse = cb_Klasse->findData(m_register.NUMMER_DOK_TYP);
    if (klasse >= 0)
        cb_Klasse->setCurrentIndex(klasse);
    ed_Bezeichnung->setText(m_register.REGISTER_BEZ);
    ed_Info->setText(m_register.INFO);
    // -1 for an unknown value is lifted to 0, so the first row is selected instead of none.
    cb_Funktion->setCurrentIndex(std::max(0, int(cb_Funktion->findData(m_register.FUNKTION_NAME))));
    cb_Report->setCurrentIndex(std::max(0, int(cb_Report->findData(m_register.NUMMER_REPORTOBJEKT))));
    cbx_DruckenFA->setChecked(m_register.DRUCKEN_FA);
    cbx_Artikelstamm->setChecked(m_register.ZEICHNUNG_ARTIKELSTAMM_REGISTER);
    // the drawing options belong to the articles
    const bool artikel = m_gruppenTyp == gt_Artikel_Stamm;
    // Disabled fields still hold their values, and ausFeldern reads them like the others.
    for (QWidget* w : {static_cast<QWidget*>(cb_Report), static_cast<QWidget*>(cbx_DruckenFA),
                       static_cast<QWidget*>(cbx_Artikelstamm)})
        w->setEnabled(artikel);
    // Must come last, when each field has its value. If report 40 is stored but not listed, the
    // box shows row 0 and m_gezeigt holds 0, so the untouched dialog counts as unchanged.
    m_gezeigt = ausFeldern();
}

TDMSRegister TFDMS_Register::ausFeldern() const
{
    // Starts from the record so that members without a field, such as NUMMER, keep their values.
    TDMSRegister r = m_register;
    r.NUMMER_DOK_TYP = cb_Klasse->currentData().toInt();
    r.REGISTER_BEZ = ed_Bezeichnung->text();
    r.INFO = ed_Info->text();
    r.FUNKTION_NAME = cb_Funktion->currentData().toString();
    r.NUMMER_REPORTOBJEKT = cb_Report->currentData().toInt();
    r.DRUCKEN_FA = cbx_DruckenFA->isChecked();
    r.ZEICHNUNG_ARTIKELSTAMM_REGISTER = cbx_Artikelstamm->isChecked();
    return r;
}

bool TFDMS_Register::Kopf_Geaendert() const
{
    if (!m_gelesen)
        return false;
    // against the fields as shown: a stored value the lists do not offer is no change
    const TDMSRegister r = ausFeldern();
    const TDMSRegister& a = m_gezeigt;
    return r.NUMMER_DOK_TYP != a.NUMMER_DOK_TYP || r.REGISTER_BEZ != a.REGISTER_BEZ || r.INFO != a.INFO
           || r.FUNKTION_NAME != a.FUNKTION_NAME || r.NUMMER_REPORTOBJEKT != a.NUMMER_REPORTOBJEKT
           || r.DRUCKEN_FA != a.DRUCKEN_FA || r.ZEICHNUNG_ARTIKELSTAMM_REGISTER != a.ZEICHNUNG_ARTIKELSTAMM_REGISTER;
}

void TFDMS_Register::Kopf_Verwerfen()
{
    // Filling the fields also renews m_gezeigt, so nothing counts as changed afterwards.
    zeigen();
}

bool TFDMS_Register::Kopf_Speichern()
{
    const TDMSRegister r = ausFeldern();
    // A refused save leaves both copies alone: the edits stay in the fields and still count as
    // changes.
    if (!_Ergebnis_Zeigen(m_dienst->_Register_Speichern(r), QStringLiteral("TFDMS_Register._Speichern")))
        return false;
    m_register = m_gezeigt = r;
    Kopf_Gezeigt(QString::number(r.NUMMER));
    return true;
}

bool TFDMS_Register::closeQuery()
{
    // Names the ancestor further up on purpose, so the call passes over TFSatzfenster.
    return TFQuorForm_MV::closeQuery();
}

void TFDMS_Register::_Speichern()
{
    if (Speichern())
        setModalResult(mv::vcl::mrOk);
}
