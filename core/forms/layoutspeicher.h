#pragma once
// Pieces of the per-user form layouts in the registry store that both base
// forms and the layout store use:
//   "PosSize"      16 bytes: left, top, width, height, each a 32-bit signed
//                  little-endian integer
//   "Grids"        one text value per data grid that keeps its layout here
//                  (form name + grid name = the grid's layout document)
//   "ActivePages"  one text value per page control: its name = the name of
//                  its active page
#include <QByteArray>
#include <QRect>
#include <QString>
#include <functional>

class QWidget;

namespace mv::vcl { class Form; }
namespace mv::comp { class TwowCustomDBGrid; }
namespace mv::win { class Registry; }

namespace layoutspeicher {

// beginUpdate … endUpdate of a registry accessor, also when a write fails
class Sammelschreiben {
public:
    explicit Sammelschreiben(mv::win::Registry& reg);
    ~Sammelschreiben();
    Sammelschreiben(const Sammelschreiben&) = delete;
    Sammelschreiben& operator=(const Sammelschreiben&) = delete;

private:
    mv::win::Registry& m_reg;
};

QByteArray PosSize(const QRect& r);
// false unless the value holds 16 bytes
bool PosSizeLesen(const QByteArray& wert, QRect& r);

// The area a form is kept in: for an MDI child that of the main window's
// MDI area (Bildschirm_Abmessen), else (0, 0, screen width, screen height).
QRect Bereich(const mv::vcl::Form& form);
// The main window's measure of the room it leaves for child windows: its
// top and left, its width − 20 and its height − 20. Default: the MDI area of
// the form's frame. The main window may install its own.
std::function<QRect(const mv::vcl::Form&)>& Bildschirm_Abmessen();

// left/top no less than the area's, width/height no more than the area's,
// moved back when the right or bottom edge leaves the area
QRect Klemmen(QRect r, const QRect& bereich);

// The data grids that keep their column layout in the form's "Grids" key:
// those that do not keep their layouts in the database themselves.
QList<mv::comp::TwowCustomDBGrid*> RegistryGrids(const QWidget* form);
// the value name of a grid ("FKunde" + "grdKunden")
QString GridWertName(const QWidget* form, const QWidget* grid);
// every such grid's layout into key + "\Grids"
void GridsSpeichern(const QWidget* form, const QString& schluessel);
// applies every stored layout
void GridsLaden(const QWidget* form, const QString& schluessel);

// the active page of every page control into key + "\ActivePages"
void AktiveSeitenSpeichern(const QWidget* form, const QString& schluessel);
// the stored page becomes active (a page that no longer exists is skipped);
// a page control's change handler runs with the change
void AktiveSeitenWiederherstellen(const QWidget* form, const QString& schluessel);

} // namespace layoutspeicher
