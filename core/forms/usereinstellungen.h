#pragma once
// TMDIUserEinstellungen_MV: the per-user layout store. For every form class
// it keeps, in the user's registry store under
// "\Software\Moltrevo\Ansicht\Formulare\<class>", the position and size
// ("PosSize", 16 bytes), the maximized state ("Maximized"), the column
// layouts of its grids ("Grids"), the active pages of its page controls
// ("ActivePages"); the section panels keep their states there too
// ("InfoPanel"). It restores them when a form is set up and deletes them
// when the user asks for the standard view.
//
// The constructor binds the five layout events of the MDI form control (when
// it exists), the destructor unbinds them. Forms with a companion
// (TqvFormData) reach the store through _FormData_Laden/_FormData_Speichern.
#include <QObject>

class QWidget;
class TqvFormData;

class TMDIUserEinstellungen_MV : public QObject {
    Q_OBJECT
public:
    explicit TMDIUserEinstellungen_MV(QObject* owner = nullptr);
    ~TMDIUserEinstellungen_MV() override;

    // base forms (TFQuorForm_MV)
    void _Layout_Speichern(QWidget* formular);
    void _Layout_Laden(QWidget* formular);
    // the form's key with all subkeys; the form then keeps nothing when it
    // closes (section panels included)
    void _Layout_Loeschen(QWidget* formular);
    void _AktiveSeiten_Wiederherstellen(QWidget* formular);
    // asks, then deletes the layout of the form and of its embedded forms
    void _Anzeige_Zuruecksetzen(QObject* formular);

    // forms with a companion
    void _FormData_Laden(TqvFormData* formData);
    void _FormData_Speichern(TqvFormData* formData);

private:
    void binden();
};

// The program-wide instance; null until the program-wide data module's
// set-up created it.
inline TMDIUserEinstellungen_MV* MDIUserEinstellungen_MV = nullptr;
