/*
 * Asks for the name, description and visibility under which a panel's filter is to be saved, and
 * ends with OK or cancel without saving anything itself. The menu next to the name is filled once,
 * in the constructor, with the saved filters from the panel's database. Picking one reads its row
 * again and puts it into the fields. The same menu entries later tell the OK step whether the name
 * is already taken, so that check knows the filters as they were when the form was created.
 */
#include "output/lists/filterform.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "output/lists/filterpanel.h"
#include "output/lists/filterverbindung.h"
#include "output/lists/programmbilder.h"
#include "platform/vcl/messages.h"

// The panel's database, form name and user number are read right here for the menu, so they must
// be set before the form is created.
TqvcFilterForm::TqvcFilterForm(TqvcFilterPanel* panel) : mv::vcl::Form(panel), m_panel(panel)
{
    setObjectName(QStringLiteral("qvcFilterForm"));
    setCaption(QStringLiteral("Filter speichern"));
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint, true);
    setPosition(mv::vcl::FormPosition::OwnerFormCenter);

    auto* haupt = new QVBoxLayout(this);
    auto* raster = new QGridLayout();
    haupt->addLayout(raster);

    raster->addWidget(new QLabel(QStringLiteral("Bezeichnung"), this), 0, 0);
    edtBezeichnung = new QLineEdit(this);
    edtBezeichnung->setObjectName(QStringLiteral("edtBezeichnung"));
    edtBezeichnung->setPlaceholderText(QString::fromUtf8(Platzhalter));
    btnFilter = new QToolButton(this);
    btnFilter->setObjectName(QStringLiteral("btnFilter"));
    btnFilter->setIcon(QIcon(Programmbild(QStringLiteral("IMG_SELECT"))));
    btnFilter->setPopupMode(QToolButton::InstantPopup);
    mnuFilter = new QMenu(this);
    mnuFilter->setObjectName(QStringLiteral("mnuFilter"));
    btnFilter->setMenu(mnuFilter);
    auto* nameZeile = new QHBoxLayout();
    nameZeile->addWidget(edtBezeichnung, 1);
    nameZeile->addWidget(btnFilter);
    raster->addLayout(nameZeile, 0, 1);

    raster->addWidget(new QLabel(QStringLiteral("Beschreibung"), this), 1, 0, Qt::AlignTop);
    edBeschreibung = new QPlainTextEdit(this);
    edBeschreibung->setObjectName(QStringLiteral("edBeschreibung"));
    raster->addWidget(edBeschreibung, 1, 1);

    auto* sicht = new QGroupBox(QStringLiteral("Die Filtereinstellung soll sichtbar sein für"), this);
    auto* sichtLayout = new QVBoxLayout(sicht);
    rbNurIch = new QRadioButton(QStringLiteral("mich"), sicht);
    rbNurIch->setObjectName(QStringLiteral("rbNurIch"));
    rbAlle = new QRadioButton(QStringLiteral("alle Mitarbeiter"), sicht);
    rbAlle->setObjectName(QStringLiteral("rbAlle"));
    sichtLayout->addWidget(rbNurIch);
    sichtLayout->addWidget(rbAlle);
    raster->addWidget(sicht, 2, 1);
    cbStandard = new QCheckBox(QStringLiteral("Standard-Filter"), this);
    cbStandard->setObjectName(QStringLiteral("cbStandard"));
    raster->addWidget(cbStandard, 3, 1);

    auto* fuss = new QHBoxLayout();
    fuss->addStretch(1);
    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnAbbruch = new QPushButton(QStringLiteral("Abbruch"), this);
    btnAbbruch->setObjectName(QStringLiteral("btnAbbruch"));
    fuss->addWidget(btnOK);
    fuss->addWidget(btnAbbruch);
    haupt->addLayout(fuss);
    setDefaultButton(btnOK);
    setCancelButton(btnAbbruch);
    // Only the cancel button has a fixed modal result. OK goes through btnOKClick, which can
    // refuse and keep the form open.
    setModalResultButton(btnAbbruch, mv::vcl::mrCancel);

    connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
    // clicked reacts to the user but not to setChecked, which is why SavedFilterClick has to set
    // the standard box itself.
    connect(rbNurIch, &QRadioButton::clicked, this, [this] { rbNurIchClick(); });
    connect(rbAlle, &QRadioButton::clicked, this, [this] { rbAlleClick(); });
    connect(edtBezeichnung, &QLineEdit::textChanged, this, [this] { updateOK(); });

    // the menu: a new filter, then the saved filters of the window
    QAction* neu = mnuFilter->addAction(QStringLiteral("Als neuen Filter speichern"));
    connect(neu, &QAction::triggered, this, [this] { NeuerFilterClick(); });
    mnuFilter->addSeparator();
    if (m_panel && m_panel->Database()) {
        QList<TqvcFilterZeile> zeilen;
        {
            // The inner block ends the connection object as soon as the rows are read; the menu is
            // built from the list alone.
            TqvcFilterVerbindung v(*m_panel->Database());
            zeilen = v.Menue(m_panel->SubKind(), m_panel->FormName(), m_panel->UserNummer());
        }
        for (const TqvcFilterZeile& z : zeilen) {
            QAction* a = mnuFilter->addAction(m_panel->FilterIcon(z), TqvcFilterPanel::MenuCaption(z.Bezeichnung));
            // The number in the action's data marks a saved filter. The entry for a new filter has
            // none, and btnOKClick tells them apart by this.
            a->setData(z.Nummer);
            const int nummer = z.Nummer;
            connect(a, &QAction::triggered, this, [this, nummer] { SavedFilterClick(nummer); });
        }
    }
    // The name is still empty here, so OK starts out disabled until a text is entered.
    updateOK();
}

QString TqvcFilterForm::Bezeichnung() const
{
    return edtBezeichnung->text();
}

void TqvcFilterForm::updateOK()
{
    const QString t = edtBezeichnung->text();
    btnOK->setEnabled(!t.isEmpty() && t != QString::fromUtf8(Platzhalter));
}

void TqvcFilterForm::rbNurIchClick()
{
    cbStandard->setEnabled(true);
}

// A filter for everyone cannot be the standard filter. The tick is removed as well, because a
// disabled box would still report it.
void TqvcFilterForm::rbAlleClick()
{
    cbStandard->setEnabled(false);
    cbStandard->setChecked(false);
}

void TqvcFilterForm::NeuerFilterClick()
{
    // Only the name is emptied; description and visibility stay as a starting point. Clearing also
    // triggers updateOK, which disables OK.
    edtBezeichnung->clear();
    edtBezeichnung->setFocus();
}

// Reads the row by its number instead of keeping it from the menu, so the fields show its current
// content. If the row no longer exists, the input stays unchanged.
void TqvcFilterForm::SavedFilterClick(int nummer)
{
    if (!m_panel || !m_panel->Database())
        return;
    TqvcFilterZeile z;
    bool gefunden;
    {
        TqvcFilterVerbindung v(*m_panel->Database());
        gefunden = v.ZeileLesen(nummer, z);
    }
    if (!gefunden)
        return;
    edtBezeichnung->setText(z.Bezeichnung);
    edBeschreibung->setPlainText(z.Beschreibung);
    // User number 0 means the filter is visible to everyone, so the standard box is locked just as
    // in rbAlleClick.
    if (z.UserdatenNummer == 0) {
        rbAlle->setChecked(true);
        cbStandard->setEnabled(false);
        cbStandard->setChecked(false);
    } else {
        rbNurIch->setChecked(true);
        cbStandard->setEnabled(true);
        // Blanks and case are ignored: " j " ticks the box, while an empty value or any other
        // letter leaves it clear.
        cbStandard->setChecked(z.AttrStandard.trimmed().toUpper() == QLatin1String("J"));
    }
}

void TqvcFilterForm::btnOKClick()
{
    const QString name = edtBezeichnung->text();
    if (name.isEmpty() || name == QString::fromUtf8(Platzhalter)) {
        mv::vcl::showMessage(QStringLiteral("Zum Speichern müssen Sie dem Filter eine Bezeichnung geben."));
        return;
    }
    // Looks for the entered name among the saved filters in the menu. The separator and the entry
    // for a new filter are skipped, so typing that entry's caption is not taken for an existing
    // filter.
    bool gleich = false;
    for (QAction* a : mnuFilter->actions()) {
        if (a->isSeparator() || !a->data().isValid())
            continue;
        QString caption = a->text();
        // In a menu text "&" marks the shortcut key, so the first one is taken out before
        // comparing: "&Offen" matches the name "Offen". The comparison is case-sensitive.
        const qsizetype amp = caption.indexOf(u'&');
        if (amp >= 0)
            caption.remove(amp, 1);
        if (caption == name) {
            gleich = true;
            break;
        }
    }
    // The question appears only for a name that was found. Any answer but yes returns to the open
    // form with the input kept.
    if (gleich
        && mv::vcl::messageDlgCaption(QString(), QStringLiteral("Bestehenden Filter überschreiben/ändern?"),
                                      mv::vcl::MsgType::Confirmation, mv::vcl::mbYesNo)
               != mv::vcl::mrYes)
        return;
    setModalResult(mv::vcl::mrOk);
}
