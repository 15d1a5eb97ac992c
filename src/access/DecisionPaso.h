#pragma once
// What a step list does after one of its steps failed.

enum class DecisionPaso { Reintentar, Seguir, Salir };

// 4 (Retry) runs the step again, 5 (Ignore) goes on, anything else leaves.
DecisionPaso DecisionDeRespuesta(int respuesta);
