<?php
# don't read this as a string
class Hashed
{
    #[Attribute]
    public $x;
}
?>
<p>Trailing HTML</p>
<?php echo 1; ?>
