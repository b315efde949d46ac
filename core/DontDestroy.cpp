/*
 * Marks its object as soon as it wakes, ahead of any later scene load.
 */
#include "core/DontDestroy.h"

#include "engine/runtime/Engine.h"

void DontDestroy::Awake() { engine::DontDestroyOnLoad(gameObject()); }
