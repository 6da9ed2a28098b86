// The registers of the archive window's filing page: the tab strip of the
// window's group kind with its menu, the register data a file gets from the
// active tab, moving chosen files to another register, and the register
// dialog opened from the strip.
#include <QLabel>
#include <QMenu>
#include <QTabBar>
#include <QTreeWidget>

#include "core/forms/ergebnisanzeige.h"
#include "core/forms/formtypen.h"
#include "core/launcher/formularregister.h"
#include "documents/archive/daten/dmsmodul.h"
#include "documents/archive/daten/register.h"
#include "documents/archive/fenster/fdokuarchiv.h"
#include "documents/archive/fenster/fregister.h"
#include "platform/vcl/messages.h"

namespace {

// Ties the tabs, the submenu of move targets and the filing rows together through the register's
// NUMMER, which each tab carries as its data and each move entry captures. registerAnlegen has to
// run before _Register_Laden, because the loader refills the submenu created there. Lookups by
// number search m_register and return a pointer into that list, valid only until the list next
// changes. Choosing a move target sends its number through _Register_Daten into the selected rows
// of m_ablage; a successful delete or a confirmed dialog leads back to the loader.
const TDMSZeile* rgZeile(const TDMSZeilen& register_, int nummer)
{
    for (const TDMSZeile& z : register_)
        if (z.value(QStringLiteral("NUMMER")).toInt() == nummer)
            return &z;
    return nullptr;
}

} // namespace

void TFDMS_DokuArchiv::registerAnlegen()
{
    pm_Register = new QMenu(this);
    pm_Register->setObjectName(QStringLiteral("pm_Register"));
    const auto eintrag = [this](const char* name, const QString& text, std::function<void()> tun) {
        QAction* a = pm_Register->addAction(text);
        a->setObjectName(QLatin1String(name));
        connect(a, &QAction::triggered, this, [tun] { mv::vcl::guarded(tun); });
    };
    eintrag("mi_Register_Aktualisieren", QStringLiteral("Aktualisieren"), [this] { _Register_Laden(); });
    eintrag("mi_Register_Hinzufuegen", QStringLiteral("Hinzufügen"), [this] { _Register_Bearbeiten(-1, false); });
    // With no tab current, _Aktives_Register yields -1, and the dialog then opens with the same
    // arguments as for Hinzufügen.
    eintrag("mi_Register_Bearbeiten", QStringLiteral("Bearbeiten"),
            [this] { _Register_Bearbeiten(_Aktives_Register(), false); });
    eintrag("mi_Register_Entfernen", QStringLiteral("Entfernen"), [this] { _Register_Bearbeiten(_Aktives_Register(), true); });
    tb_Register->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(tb_Register, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { pm_Register->popup(tb_Register->mapToGlobal(p)); });
    connect(tb_Register, &QTabBar::tabBarDoubleClicked, this,
            [this] { mv::vcl::guarded([this] { _Register_Bearbeiten(_Aktives_Register(), false); }); });
    connect(tb_Register, &QTabBar::currentChanged, this, [this] { registerInfoZeigen(); });

    // the filing table's menu: deleting and moving the chosen rows
    pm_Ablage = new QMenu(this);
    pm_Ablage->setObjectName(QStringLiteral("pm_Ablage"));
    QAction* loeschen = pm_Ablage->addAction(QStringLiteral("Löschen"));
    loeschen->setObjectName(QStringLiteral("mi_Ablage_Loeschen"));
    connect(loeschen, &QAction::triggered, this, [this] { mv::vcl::guarded([this] { _Dateien_Loeschen(); }); });
    mi_Verschieben_Nach = pm_Ablage->addMenu(QStringLiteral("Verschieben nach ..."));
    mi_Verschieben_Nach->setObjectName(QStringLiteral("mi_Verschieben_Nach"));
    tv_Ablage->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(tv_Ablage, &QWidget::customContextMenuRequested, this, [this, loeschen](const QPoint& p) {
        // The Selected flags in m_ablage decide, not the tree's current row, and they are read
        // afresh each time the menu opens.
        bool gewaehlt = false;
        for (const TDMSAblageDatei& d : std::as_const(m_ablage))
            gewaehlt = gewaehlt || d.Selected;
        loeschen->setEnabled(gewaehlt);
        mi_Verschieben_Nach->setEnabled(gewaehlt);
        // A scroll area reports this position in viewport coordinates, so the viewport has to do
        // the mapping; the widget itself would be off by its frame and header.
        pm_Ablage->popup(tv_Ablage->viewport()->mapToGlobal(p));
    });
}

void TFDMS_DokuArchiv::_Register_Laden()
{
    m_registerGeladen = true;
    m_register.clear();
    // Without the data module, or with nothing read, m_register is empty and the code below still
    // runs, leaving no tabs and no move targets.
    if (DM_DMS)
        _Ergebnis_Zeigen(DM_DMS->_Get_Register_Liste(m_gruppenTyp, m_register), QStringLiteral("_Get_Register_Liste()"));
    // Removing and adding tabs changes the current index, and each change would call
    // registerInfoZeigen on a half-built strip. The blocker lasts to the end of the method and so
    // also silences setCurrentIndex, which is why the info label is refreshed by hand at the end.
    const QSignalBlocker sperre(tb_Register);
    tb_Register->setUpdatesEnabled(false);
    while (tb_Register->count() > 0)
        tb_Register->removeTab(0);
    mi_Verschieben_Nach->clear();
    for (const TDMSZeile& z : std::as_const(m_register)) {
        const QString name = z.value(QStringLiteral("REGISTER_BEZ")).toString();
        const int nummer = z.value(QStringLiteral("NUMMER")).toInt();
        const int tab = tb_Register->addTab(name);
        // The position of a tab is not its register number: registers 4 and 9 sit on tabs 0 and 1,
        // and with tab 1 active _Aktives_Register returns 9.
        tb_Register->setTabData(tab, nummer);
        QAction* a = mi_Verschieben_Nach->addAction(name);
        a->setData(nummer);
        connect(a, &QAction::triggered, this, [this, nummer] { mv::vcl::guarded([this, nummer] { _Register_Zuordnen(nummer); }); });
    }
    tb_Register->setUpdatesEnabled(true);
    tb_Register->setCurrentIndex(tb_Register->count() > 0 ? 0 : -1);
    registerInfoZeigen();
}

void TFDMS_DokuArchiv::registerInfoZeigen()
{
    lbl_RegisterInfo->clear();
    if (const TDMSZeile* z = rgZeile(m_register, _Aktives_Register()))
        lbl_RegisterInfo->setText(z->value(QStringLiteral("INFO")).toString());
}

int TFDMS_DokuArchiv::_Aktives_Register() const
{
    const int tab = tb_Register->currentIndex();
    // -1 stands for no active register; rgZeile normally finds no row for it, so the info label
    // stays empty.
    return tab < 0 ? -1 : tb_Register->tabData(tab).toInt();
}

void TFDMS_DokuArchiv::_Register_Daten(int Nummer, const QString& Pfad, QString& FunktionData, QString& Aenderungsindex,
                                       QString& FunktionName, int& Klasse)
{
    // Aenderungsindex is deliberately not reset with the others: it comes in with the file's
    // present value and keeps it on both early returns.
    FunktionData.clear();
    FunktionName.clear();
    Klasse = -1;
    const TDMSZeile* z = rgZeile(m_register, Nummer);
    if (!z)
        return;
    // Set before the function name is checked, so a register without a function still passes on
    // its document class; only an unknown number leaves Klasse at -1.
    Klasse = z->value(QStringLiteral("NUMMER_DOK_TYP")).toInt();
    FunktionName = z->value(QStringLiteral("FUNKTION_NAME")).toString().trimmed();
    if (FunktionName.isEmpty() || !OnGetFunktionData)
        return;
    FunktionData = OnGetFunktionData(m_zielGruppe, FunktionName, Klasse, Pfad, Aenderungsindex);
    // Further entries are appended as name=value, each led by its own line break, so they follow
    // the handler's text whether or not that ends in one.
    FunktionData += QStringLiteral("\r\nZEICHNUNG_ARTIKELSTAMM_REGISTER=")
                    + z->value(QStringLiteral("ZEICHNUNG_ARTIKELSTAMM_REGISTER")).toString().trimmed()
                    + QStringLiteral("\r\nDRUCKEN_FA=") + z->value(QStringLiteral("DRUCKEN_FA")).toString().trimmed()
                    + QStringLiteral("\r\nNUMMER_REPORTOBJEKT=")
                    + QString::number(z->value(QStringLiteral("NUMMER_REPORTOBJEKT")).toInt());
}

void TFDMS_DokuArchiv::_Register_Zuordnen(int Nummer)
{
    if (m_ablage.isEmpty())
        return;
    // Brings the target register's tab to the front; a change of tab also refreshes the info label
    // through currentChanged.
    for (int i = 0; i < tb_Register->count(); ++i)
        if (tb_Register->tabData(i).toInt() == Nummer)
            tb_Register->setCurrentIndex(i);
    // computed once, for the current row's file
    const int aktuell = std::max(0, tv_Ablage->indexOfTopLevelItem(tv_Ablage->currentItem()));
    // With no current item the index is -1 and is raised to 0, so the first file supplies path and
    // index. The tree's top-level rows must therefore stand in the same order as m_ablage.
    QString daten, index = m_ablage.value(aktuell).AENDERUNGSINDEX, funktion;
    int klasse = -1;
    _Register_Daten(Nummer, m_ablage.value(aktuell).FILE_DOK_DIR_NAME, daten, index, funktion, klasse);
    for (TDMSAblageDatei& d : m_ablage)
        if (d.Selected) {
            // A klasse still at -1 means the number was not found in m_register; the rows then get
            // document type 1 and an empty function.
            d.DMS_DOK_TYP_NR = klasse < 0 ? 1 : klasse;
            d.FUNKTION_NAME = funktion;
            d.FUNKTION_DATA = daten;
            d.AENDERUNGSINDEX = index;
        }
    ablageZeigen();
}

void TFDMS_DokuArchiv::_Register_Bearbeiten(int Nummer, bool Loeschen)
{
    // A negative number passes as a new register, while any other must be among the loaded ones.
    if (Nummer >= 0 && !rgZeile(m_register, Nummer))
        return;
    if (Loeschen) {
        if (Nummer < 0)
            return;
        TDMSRegisterDienst dienst;
        // The register is read again through the service, so the system check below does not rest
        // on the loaded list. The result is dereferenced only once _Ergebnis_Zeigen has returned
        // true.
        const TErgebnis<TDMSRegister> r = dienst._Register_Lesen(Nummer);
        if (!_Ergebnis_Zeigen(r, QStringLiteral("TFDMS_DokuArchiv._Register_Bearbeiten")))
            return;
        if (r->System()) {
            mv::vcl::messageDlg(QStringLiteral("Dieses Register in ein System-Register und kann nicht gelöscht werden."),
                                mv::vcl::MsgType::Information, mv::vcl::mbOK);
            return;
        }
        if (mv::vcl::messageDlg(QStringLiteral("Möchten Sie das Register löschen?"), mv::vcl::MsgType::Confirmation,
                                mv::vcl::mbYesNo)
            != mv::vcl::mrYes)
            return;
        if (_Ergebnis_Zeigen(dienst._Register_Loeschen(Nummer), QStringLiteral("TFDMS_DokuArchiv._Register_Bearbeiten")))
            _Register_Laden();
        return;
    }
    mv::vcl::Form* f = Formularregister().erzeugen(QStringLiteral("TFDMS_Register"), this);
    if (!f)
        return;
    auto* dialog = qobject_cast<TFDMS_Register*>(f);
    // The chain stops early: a form of another class, or a failed _Register_Setzen, is never shown
    // and counts as not confirmed. The outcome is kept in ok because the form is freed before the
    // reload.
    const bool ok = dialog && dialog->_Register_Setzen(m_gruppenTyp, Nummer) && f->showModal() == mv::vcl::mrOk;
    f->free();
    if (ok)
        _Register_Laden();
}
