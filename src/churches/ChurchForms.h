#pragma once

namespace churches {

// Makes the forms of churches, pastors and code tables available to the main window (menu entries, F5 on
// drop-downs). Called once before the main window is built.
void registerChurchForms();

// Each group of forms registers itself.
void registerReferenceForms();    // toolbar code tables and the street directory
void registerNavigatorForms();    // cities, nationalities, fields, sectors, ministries
void registerPastorForms();       // pastors
void registerCongregationForms(); // congregations and their query

} // namespace churches
