/*
 * Declares one report builder per credential layout. Each builder takes the shared CredentialData
 * and returns the complete report definition for that layout.
 */
#pragma once

#include "CredentialData.h"

namespace creden {

report::ReportDef modelOne(const CredentialData& data);
report::ReportDef modelTwo(const CredentialData& data);
report::ReportDef modelThree(const CredentialData& data);
report::ReportDef modelFour(const CredentialData& data);
report::ReportDef modelFive(const CredentialData& data);
report::ReportDef modelSix(const CredentialData& data);
report::ReportDef officeCard(const CredentialData& data);
report::ReportDef presenceCard(const CredentialData& data);

} // namespace creden
