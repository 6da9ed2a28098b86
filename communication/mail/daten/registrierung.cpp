// The outbox module, made known to the main program's register (the
// invoice form and the main window reach it by name), and the program-wide
// instance made through it.
#include <QCoreApplication>

#include "communication/mail/daten/datapostausgang.h"
#include "core/launcher/formularregister.h"

T_dataPostausgang* _dataPostausgang()
{
    if (!T_dataPostausgang::programmweit()) {
        QObject* m = Formularregister().modulErzeugen(QStringLiteral("T_dataPostausgang"),
                                                      QCoreApplication::instance());
        if (!m)
            new T_dataPostausgang(QCoreApplication::instance());
    }
    return T_dataPostausgang::programmweit();
}

void Formulare_MailDaten_Registrieren(TFormularRegister& r)
{
    r.modulRegistrieren<T_dataPostausgang>(QStringLiteral("T_dataPostausgang"));
}
