/*
 * Flips the sprite while its world x scale is negative, parents' mirroring included.
 */
#include "character/MirrorSprite.h"

#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"

void MirrorSprite::LateUpdate() {
  if (sprite) sprite->flipX = transform->LossyScale().x < 0.0f;
}
