#pragma once

#include <QString>

namespace shell {

// Values the original main program had built in, kept as settings whose defaults are the original values.
class ShellSettings {
public:
    // The first argument the companion programs require.
    static QString launchToken();
    // The calculator Ferramentas > "Calculadora" starts; empty means the first usual one on the search path.
    static QString calculator();
    // What the start-up login proposes in its user and password boxes.
    static QString proposedLoginUser();
    static QString proposedLoginPassword();
    // The vendor's support address and web site, behind the login's "E-mail" and "Site" buttons.
    static QString supportEmail();
    static QString webSite();
    // The vendor's online help page, behind Ajuda > "Help".
    static QString helpPage();
};

} // namespace shell
