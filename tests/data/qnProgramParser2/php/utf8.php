<?php
// Größe und Ähnlichkeit — 日本語
/**
 * @ORM\Column(name="größe", options={"comment":"Ünïcödé ✓"})
 */
$text = "Straße 🚲";
echo 'naïve';
