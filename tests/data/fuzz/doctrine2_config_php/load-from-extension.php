<?php
// Older form, and a listener's method call beside it.
$container->loadFromExtension('doctrine', array(
    'orm' => array(
        'resolve_target_entities' => array(
            'App\Model\CustomerInterface' => 'App\Entity\Customer',
            \App\Model\ProductInterface::class => \App\Entity\Product::class, // trailing
        ),
    ),
));
$listener->addResolveTargetEntity('App\Model\NoteInterface', 'App\Entity\Guest', []);
