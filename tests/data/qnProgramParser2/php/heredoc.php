<?php
class Templates
{
    use Loggable, Cacheable {
        Loggable::log insteadof Cacheable;
        Cacheable::log as protected cacheLog;
    }

    const TEXT = <<<EOT
Hello; world }
{ still text;
EOT;

    public static function &foo(&$a)
    {
        $b = <<<'RAW'
raw ; } $notVar
RAW;
        $c = "a {$a} } ;";
        $d = 'x { y';
        if ($a) {
            echo "}";
        } elseif ($b) {
            echo ';';
        } else echo 2;
        foreach ($a as $k => $v) { $d .= $k; }
        try { foo(); } catch (\Exception $e) { } finally { bar(); }
        return $a;
    }
}
