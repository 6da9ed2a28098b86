/*
 * Builds a dialog of twelve radio buttons whose position in m_optionen is the kind code, and hands
 * the code of the checked one back as decimal text. FormCreate withdraws an older choice and reads
 * from the opening key whether call-off orders are allowed. Uebernehmen gives the choice and
 * closes; Abbrechen, and doClose while m_uebernommen is false, withdraw it.
 */
#include "orders/dialoge/auftragneu.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "components/infopanel/infopanel.h"
#include "core/forms/fensterbau.h"
#include "core/globals.h"
#include "core/launcher/formuebergabe.h"
#include "orders/daten/auftragsarten.h"
#include "platform/vcl/buttons.h"

using fensterbau::benannt;

TFAuftragNeu::TFAuftragNeu(QWidget* owner) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("FAuftragNeu"));
    setClassName(QStringLiteral("TFAuftragNeu"));
    setCaption(QStringLiteral("Auftrag anlegen"));
    setPosition(mv::vcl::FormPosition::MainFormCenter);
    resize(430, 330);
    auto* v = new QVBoxLayout(this);
    ip_Kopf = fensterbau::kopf(this, QStringLiteral("Auftrag anlegen"),
                               QStringLiteral("Wählen Sie hier die Art des Auftrags aus."), 40);
    v->addWidget(ip_Kopf);

    // The order of the rows is the kind code: it becomes the button id, the index in m_optionen
    // and the number handed back. A row put in between shifts the codes after it, and
    // "Abrufauftrag" must stay at 1, the number _Setze_Auftragsart and Uebernehmen test for.
    const struct {
        QRadioButton** feld;
        const char* name;
        const char* text;
    } optionen[] = {
        {&AdvOfficeRBtn_Normal, "AdvOfficeRBtn_Normal", "Normaler Auftrag"},
        {&AdvOfficeRBtn_Abruf, "AdvOfficeRBtn_Abruf", "Abrufauftrag"},
        {&AdvOfficeRBtn_Mengenkontrakt, "AdvOfficeRBtn_Mengenkontrakt", "Mengenkontrakt"},
        {&AdvOfficeRBtn_Reklamation, "AdvOfficeRBtn_Reklamation", "Reklamation"},
        {&AdvOfficeRBtn_Reparatur, "AdvOfficeRBtn_Reparatur", "Reparaturauftrag"},
        {&AdvOfficeRBtn_Kanban, "AdvOfficeRBtn_Kanban", "Kanbanauftrag"},
        {&AdvOfficeRBtn_Erstmuster, "AdvOfficeRBtn_Erstmuster", "Erstmusterauftrag"},
        {&AdvOfficeRBtn_Lager, "AdvOfficeRBtn_Lager", "Lagerauftrag"},
        {&AdvOfficeRBtn_Lieferplan, "AdvOfficeRBtn_Lieferplan", "Lieferplanauftrag"},
        {&AdvOfficeRBtn_ReklamationIntern, "AdvOfficeRBtn_ReklamationIntern", "Interne Reklamation"},
        {&AdvOfficeRBtn_Teilesatz, "AdvOfficeRBtn_Teilesatz", "Lagerauftrag Teilesatz"},
        {&AdvOfficeRBtn_Tank, "AdvOfficeRBtn_Tank", "Lagerauftrag Tank"},
    };
    auto* gruppe = new QButtonGroup(this);
    auto* raster = new QGridLayout;
    // Index 7 ("Lagerauftrag") goes to row 7 % 6 = 1 of column 7 / 6 = 1; a thirteenth option
    // would open a third column.
    int i = 0;
    for (const auto& o : optionen) {
        *o.feld = benannt(new QRadioButton(QString::fromUtf8(o.text), this), o.name);
        gruppe->addButton(*o.feld, i);
        m_optionen << *o.feld;
        // two columns, filled top to bottom
        raster->addWidget(*o.feld, i % 6, i / 6);
        ++i;
    }
    v->addLayout(raster);
    v->addStretch(1);

    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    btn_Uebernehmen = mv::vcl::button(this, QStringLiteral("btn_Uebernehmen"), QStringLiteral("Übernehmen"));
    btn_Abbrechen = mv::vcl::button(this, QStringLiteral("btn_Abbrechen"), QStringLiteral("Abbrechen"));
    knoepfe->addWidget(btn_Uebernehmen);
    knoepfe->addWidget(btn_Abbrechen);
    v->addLayout(knoepfe);
    setDefaultButton(btn_Uebernehmen);
    setCancelButton(btn_Abbrechen);
    connect(btn_Uebernehmen, &QPushButton::clicked, this, [this] { Uebernehmen(); });
    connect(btn_Abbrechen, &QPushButton::clicked, this, [this] { Abbrechen(); });

    AdvOfficeRBtn_Normal->setChecked(true);
}

TFAuftragNeu::~TFAuftragNeu() = default;

void TFAuftragNeu::FormCreate()
{
    _Auswahl_Zuruecknehmen(this);
    // opened with the key that forbids call-off orders (auftragsart::waehlen)
    _Abrufauftrag_Erlauben(_Formularschluessel(this).Schluessel != auftragsart::ohneAbrufSchluessel());
}

void TFAuftragNeu::_Setze_Auftragsart(int Code)
{
    // Codes outside 0 to 11, such as -1 or 12, fall back to 0 before at() is reached, which needs
    // a valid index.
    if (Code < 0 || Code >= m_optionen.size())
        Code = 0;
    // a forbidden call-off order cannot be preselected
    if (Code == 1 && !m_abrufErlaubt)
        Code = 0;
    m_optionen.at(Code)->setChecked(true);
}

void TFAuftragNeu::_Abrufauftrag_Erlauben(bool Erlaubt)
{
    m_abrufErlaubt = Erlaubt;
    AdvOfficeRBtn_Abruf->setEnabled(Erlaubt);
    // A disabled radio button keeps its check mark, so the choice is moved explicitly. This
    // happens whatever was checked, so a preselection has to follow this call to last.
    if (!Erlaubt)
        AdvOfficeRBtn_Normal->setChecked(true);
}

int TFAuftragNeu::Gewaehlter_Code() const
{
    for (int i = 0; i < m_optionen.size(); ++i)
        if (m_optionen.at(i)->isChecked())
            return i;
    return -1;
}

void TFAuftragNeu::Uebernehmen()
{
    const int code = Gewaehlter_Code();
    // Tested once more because setChecked also works on a disabled button, so code can check the
    // forbidden option.
    if (code < 0 || (code == 1 && !m_abrufErlaubt))
        return;
    _Auswahl_Geben(this, TAuswahl(QString::number(code)));
    // Has to be set before closing, since doClose withdraws the choice while it is false.
    m_uebernommen = true;
    if (isModal())
        setModalResult(mv::vcl::mrOk);
    else
        close();
}

void TFAuftragNeu::Abbrechen()
{
    _Auswahl_Zuruecknehmen(this);
    m_uebernommen = false;
    if (isModal())
        setModalResult(mv::vcl::mrCancel);
    else
        close();
}

void TFAuftragNeu::doClose(mv::vcl::CloseAction& action)
{
    // closing the window in any other way than "Übernehmen" is a cancel
    if (!m_uebernommen)
        _Auswahl_Zuruecknehmen(this);
    TFQuorForm_MV::doClose(action);
    // Written after the base call, so that nothing the base puts into action replaces it.
    action = mv::vcl::CloseAction::Free;
}
