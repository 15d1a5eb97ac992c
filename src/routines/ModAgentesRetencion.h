#pragma once
// Whether the company acts as perception agent in the current business unit (gUnegocio).

// Gross-income perception: the setting "AGENTEDERETENCION" must be "SI"; then, once any
// unit is named agent ("AGENTE_RETPERC_UN_" + unit = "SI"), only the named units are.
bool EsAgenteRetencion();

// VAT perception: as above with "AGENTEDERETENCIONGAN" and "AGENTE_RETGAN_UN_" + unit, except
// that a unit named agent is one even when the company setting is not "SI".
bool EsAgenteRetencionGanancias();
